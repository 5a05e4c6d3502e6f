/*
 * Reads a font descriptor into data that image fonts share. Load records the app and path, builds
 * the error header and keeps whether the inherited LoadDescriptor succeeded. HandleCommand handles
 * one parsed command by its upper-cased name. DEFINE, CREATEHORZSPANRECTLIST, SETDEFAULTPOINTSIZE,
 * SETCHARMAP and the two layer-creating commands act on the font as a whole. Every other accepted
 * command starts with LAYER, has its argument count checked against a table, and then sets one
 * field of a named layer or fills its per-character data. Error shows only the first message; the
 * object deletes itself once its reference count drops to zero or below.
 */
#include "framework/graphics/FontData.h"

#include <algorithm>
#include <cctype>

#include "framework/InputLimits.h"
#include "framework/app/VexaAppBase.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/DebugOutput.h"

namespace Vexa {
namespace {

// The cast to unsigned char keeps bytes above 127 valid for toupper, so every byte passes through
// unchanged or upper-cased.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Command names are matched upper-cased, so "define", "Define" and "DEFINE" are one command.
std::string CmdName(const ListDataElement& params) {
    return Upper(static_cast<const SingleDataElement*>(params[0])->mString);
}

// A name as written: quotes dropped, no definition lookup (names are not values).
bool RawName(const DataElement* e, std::string& out) {
    // A list is never a name.
    if (e->IsList()) return false;
    out = DescParser::Unquote(static_cast<const SingleDataElement*>(e)->mString);
    // A name that is empty after unquoting is refused as well.
    return !out.empty();
}

// With dereferenced set, the element is an item taken from a list read by DataToList and is read
// as a value; otherwise it is read as written data.
bool ToRect(DescParser& p, const DataElement* e, Rect& r, bool dereferenced = false) {
    std::vector<int> v;
    if (!(dereferenced ? p.ValueToIntVector(e, v) : p.DataToIntVector(e, v))) return false;
    // Only exactly four integers make a rectangle; any other count reports through the parser's
    // Error, which returns false.
    if (v.size() != 4) return p.Error("Invalid Paramater Type");
    r = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool ToPoint(DescParser& p, const DataElement* e, int& x, int& y, bool dereferenced = false) {
    std::vector<int> v;
    if (!(dereferenced ? p.ValueToIntVector(e, v) : p.DataToIntVector(e, v))) return false;
    if (v.size() != 2) return p.Error("Invalid Paramater Type");
    x = v[0];
    y = v[1];
    return true;
}

bool ToColor(DescParser& p, const DataElement* e, Color& c) {
    std::vector<double> v;
    if (!p.DataToDoubleVector(e, v)) return false;
    if (v.size() != 4) return p.Error("Invalid Paramater Type");
    // No channel is taken beyond four times full either way: glyph colours are worked out in ints.
    auto channel = [](double f) { return static_cast<int>(std::clamp(f, -4.0, 4.0) * 255); };
    // Each channel is scaled by 255 and truncated: 1.0 gives 255, 0.5 gives 127, 10 is held to 4
    // and gives 1020, and -1 gives -255.
    c = Color(channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3]));
    return true;
}

bool ToPointSize(DescParser& p, const DataElement* e, int& size) {
    int v = 0;
    if (!p.DataToInt(e, v)) return false;
    // Accepted sizes run from 0 to kMaxFontPointSize inclusive; on refusal, size keeps its old
    // value.
    if (v < 0 || v > Limits::kMaxFontPointSize) return p.Error("Invalid Paramater Type");
    size = v;
    return true;
}

} // namespace

FontData::FontData() {
    // Starts as the identity map, so MapChar returns each byte unchanged until SETCHARMAP rewrites
    // entries.
    for (int i = 0; i < 256; ++i) mCharMap[i] = static_cast<unsigned char>(i);
}

FontData::~FontData() = default;

void FontData::DeRef() {
    // The count starts at 0, so each holder must Ref first; with one holder, a Ref followed by a
    // DeRef deletes the object.
    if (--mRefCount <= 0) delete this;
}

bool FontData::Report(const std::string& text) {
    // Without an app the text goes to debug output. Report always returns false, so callers can
    // return its result directly.
    if (mApp) mApp->ShowFatalError(text);
    else DebugOutput(text + "\r\n");
    return false;
}

bool FontData::Error(const std::string& message) {
    DescParser::Error(message);
    // The parser's own Error still runs on every call, but only the first message is shown; later
    // failures return false silently.
    if (mErrorReported) return false;
    mErrorReported = true;
    std::string text = mFontErrorHeader + message;
    if (mInCommand) text += " on Line " + std::to_string(mCurrentLineNum) + ":\r\n\r\n" + mCurrentLine;
    return Report(text);
}

bool FontData::Load(VexaAppBase* app, const std::string& path) {
    // A second Load returns false and leaves the data from the first one untouched.
    if (mInitialized) return false;
    mApp = app;
    mSourceFile = path;
    mFontErrorHeader = "Font Descriptor Error in " + path + "\r\n";
    mInitialized = LoadDescriptor(path);
    return mInitialized;
}

bool FontData::GetLayer(const DataElement* element, FontLayer*& layer) {
    std::string name;
    // Layer names are raw names, not looked up as definitions, and they are matched upper-cased
    // like the keys CREATELAYER stores.
    if (!RawName(element, name)) return Error("Invalid Paramater Type");
    auto it = mFontLayerMap.find(Upper(name));
    if (it == mFontLayerMap.end()) return Error("Undefined Layer");
    layer = it->second;
    return true;
}

bool FontData::GetCharList(const DataElement* element, std::vector<unsigned char>& chars) {
    std::vector<std::string> texts;
    if (!DataToStringVector(element, texts)) return false;
    chars.clear();
    for (const std::string& t : texts) {
        // Each entry must be exactly one character. It goes through MapChar, so a SETCHARMAP
        // affects only character lists read after it.
        if (t.size() != 1) return Error("Invalid Paramater Type");
        chars.push_back(MapChar(t[0]));
    }
    return true;
}

bool FontData::LoadLayerImage(FontLayer* layer, const std::string& file) {
    std::string folder;
    size_t slash = mSourceFile.find_last_of("/\\");
    // The image path is taken relative to the descriptor's folder, with either slash kind:
    // "fonts/a.txt" and "a.png" give "fonts/a.png".
    if (slash != std::string::npos) folder = mSourceFile.substr(0, slash + 1);
    // When Load was given no app, the global app loads the image.
    VexaAppBase* app = mApp ? mApp : gVexaApp;
    if (!app) return Error("Failed to Load Image");
    SharedImageRef ref = app->AcquireSharedImage(folder + file, "");
    if (!ref.Get()) return Error("Failed to Load Image");
    // Glyph pictures have few colours: the palettized form is smaller and blits faster.
    if (auto* mem = dynamic_cast<MemoryImage*>(ref.Get()); mem && !mem->IsPalettized()) mem->Palettize();
    layer->mImage = ref;
    return true;
}

bool FontData::HandleCommand(const ListDataElement& params) {
    const std::string cmd = CmdName(params);
    const size_t argc = params.Size() - 1;
    auto arg = [&](size_t i) { return params[i + 1]; };
    // argc excludes the command name, and each command demands an exact count.
    auto needArgs = [&](size_t n) { return argc == n ? true : Error("Invalid Number of Parameters"); };

    if (cmd == "DEFINE") {
        if (!needArgs(2)) return false;
        std::string name;
        // Names for which IsImmediate holds are refused as definition names.
        if (!RawName(arg(0), name) || IsImmediate(name)) return Error("Invalid Paramater Type");
        DataElement* value = nullptr;
        // The value comes from one of three sources: a list is dereferenced, a single element
        // naming an existing definition copies that definition, and anything else is copied as
        // written.
        if (arg(1)->IsList()) {
            if (!Dereference(arg(1), value)) return false;
        } else if (DataElement* def = GetDefine(static_cast<const SingleDataElement*>(arg(1))->mString)) {
            // The copied definition's element count must be accepted by ChargeElements before it
            // is duplicated.
            if (!ChargeElements(CountElements(def))) return false;
            value = def->Duplicate();
        } else {
            value = arg(1)->Duplicate();
        }
        std::string key = Upper(name);
        auto it = mDefineMap.find(key);
        if (it != mDefineMap.end()) {
            // The map owns its values, so redefining a name frees the old value before storing the
            // new one.
            delete it->second;
            it->second = value;
        } else {
            mDefineMap[key] = value;
        }
        return true;
    }
    if (cmd == "CREATEHORZSPANRECTLIST") {
        if (!needArgs(3)) return false;
        std::string name;
        if (!RawName(arg(0), name) || IsImmediate(name)) return Error("Invalid Paramater Type");
        Rect r;
        std::vector<int> widths;
        if (!ToRect(*this, arg(1), r) || !DataToIntVector(arg(2), widths)) return false;
        // Each rectangle costs five elements (its list and four numbers), plus one for the outer
        // list.
        if (!ChargeElements(5 * int64_t(widths.size()) + 1)) return false;
        auto* list = new ListDataElement();
        // Rectangles are laid side by side: r at (10,20) with height 8 and widths {4,6} gives
        // (10,20,4,8) and (14,20,6,8). x is 64-bit so the running sum cannot wrap.
        int64_t x = r.mX;
        for (int w : widths) {
            auto* rect = new ListDataElement();
            for (int64_t v : {x, int64_t(r.mY), int64_t(w), int64_t(r.mHeight)}) rect->Add(new SingleDataElement(std::to_string(v)));
            list->Add(rect);
            x += w;
        }
        std::string key = Upper(name);
        // operator[] inserts a null entry for a new name, and deleting null does nothing, so this
        // covers both new and replaced names.
        delete mDefineMap[key];
        mDefineMap[key] = list;
        return true;
    }
    if (cmd == "SETDEFAULTPOINTSIZE") {
        return needArgs(1) && ToPointSize(*this, arg(0), mDefaultPointSize);
    }
    if (cmd == "SETCHARMAP") {
        if (!needArgs(2)) return false;
        std::vector<std::string> from, to;
        if (!DataToStringVector(arg(0), from) || !DataToStringVector(arg(1), to)) return false;
        if (from.size() != to.size()) return Error("List Size Mismatch");
        for (size_t i = 0; i < from.size(); ++i) {
            if (from[i].size() != 1 || to[i].size() != 1) return Error("Invalid Paramater Type");
            // Entries are keyed by raw byte and are not chained: mapping a to b and then b to c
            // leaves a mapped to b.
            mCharMap[static_cast<unsigned char>(from[i][0])] = static_cast<unsigned char>(to[i][0]);
        }
        return true;
    }
    if (cmd == "CREATELAYER" || cmd == "CREATELAYERFROM") {
        const bool copy = cmd == "CREATELAYERFROM";
        if (!needArgs(copy ? 2 : 1)) return false;
        std::string name;
        if (!RawName(arg(0), name)) return Error("Invalid Paramater Type");
        FontLayer* source = nullptr;
        if (copy && !GetLayer(arg(1), source)) return false;
        // CREATELAYERFROM copies every field of the source layer, glyph data and tags included;
        // CREATELAYER starts a fresh layer tied to this data. The list owns the layer before its
        // name is checked.
        mFontLayerList.push_back(copy ? std::make_unique<FontLayer>(*source) : std::make_unique<FontLayer>(this));
        std::string key = Upper(name);
        if (mFontLayerMap.count(key)) {
            // Reported, yet the new layer still takes part in drawing; it just has no name.
            Report(mFontErrorHeader + "Layer Already Exists on Line " + std::to_string(mCurrentLineNum) +
                   ":\r\n\r\n" + mCurrentLine);
            return true;
        }
        mFontLayerMap[key] = mFontLayerList.back().get();
        return true;
    }

    // Any command still unmatched and not starting with LAYER is unknown.
    if (cmd.rfind("LAYER", 0) != 0) return Error("Unknown Command");

    // Every remaining command acts on a layer named by its first argument.
    static const std::map<std::string, size_t> kLayerArgs = {
        {"LAYERREQUIRETAGS", 2}, {"LAYEREXCLUDETAGS", 2}, {"LAYERPOINTRANGE", 3}, {"LAYERSETPOINTSIZE", 2},
        {"LAYERSETIMAGE", 2}, {"LAYERSETDRAWMODE", 2}, {"LAYERSETCOLORMULT", 2}, {"LAYERSETCOLORADD", 2},
        {"LAYERSETASCENT", 2}, {"LAYERSETASCENTPADDING", 2}, {"LAYERSETLINESPACINGOFFSET", 2}, {"LAYERSETOFFSET", 2},
        {"LAYERSETCHARWIDTHS", 3}, {"LAYERSETSPACING", 2}, {"LAYERSETIMAGEMAP", 3}, {"LAYERSETCHAROFFSETS", 3},
        {"LAYERSETKERNINGPAIRS", 3}, {"LAYERSETBASEORDER", 2}, {"LAYERSETCHARORDERS", 3},
    };
    auto known = kLayerArgs.find(cmd);
    if (known == kLayerArgs.end()) return Error("Unknown Command");
    // Counts in the table include the layer name as the first argument.
    if (!needArgs(known->second)) return false;
    FontLayer* layer = nullptr;
    if (!GetLayer(arg(0), layer)) return false;

    if (cmd == "LAYERREQUIRETAGS" || cmd == "LAYEREXCLUDETAGS") {
        std::vector<std::string> tags;
        if (!DataToStringVector(arg(1), tags)) return false;
        for (std::string& t : tags) t = Upper(t);
        // Tags are stored upper-cased and appended, so repeating the command adds to the list
        // instead of replacing it.
        auto& into = cmd == "LAYERREQUIRETAGS" ? layer->mRequiredTags : layer->mExcludedTags;
        into.insert(into.end(), tags.begin(), tags.end());
        return true;
    }
    // If the first value fails, the second is not read.
    if (cmd == "LAYERPOINTRANGE") return DataToInt(arg(1), layer->mMinPointSize) && DataToInt(arg(2), layer->mMaxPointSize);
    if (cmd == "LAYERSETPOINTSIZE") return ToPointSize(*this, arg(1), layer->mPointSize);
    if (cmd == "LAYERSETIMAGE") {
        std::string file;
        return DataToString(arg(1), file) && LoadLayerImage(layer, file);
    }
    if (cmd == "LAYERSETDRAWMODE") return DataToInt(arg(1), layer->mDrawMode);
    if (cmd == "LAYERSETCOLORMULT") return ToColor(*this, arg(1), layer->mColorMult);
    if (cmd == "LAYERSETCOLORADD") return ToColor(*this, arg(1), layer->mColorAdd);
    if (cmd == "LAYERSETASCENT") return DataToInt(arg(1), layer->mAscent);
    if (cmd == "LAYERSETASCENTPADDING") return DataToInt(arg(1), layer->mAscentPadding);
    if (cmd == "LAYERSETLINESPACINGOFFSET") return DataToInt(arg(1), layer->mLineSpacingOffset);
    if (cmd == "LAYERSETOFFSET") return ToPoint(*this, arg(1), layer->mOffsetX, layer->mOffsetY);
    if (cmd == "LAYERSETSPACING") return DataToInt(arg(1), layer->mSpacing);
    if (cmd == "LAYERSETBASEORDER") return DataToInt(arg(1), layer->mBaseOrder);

    // The rest pair a list of characters with a list of values.
    std::vector<unsigned char> chars;
    // Items of this list are already dereferenced, hence the dereferenced flag passed to ToRect,
    // ToPoint and ValueToInt below.
    ListDataElement values;
    if (cmd == "LAYERSETKERNINGPAIRS") {
        std::vector<std::string> pairs;
        std::vector<int> offsets;
        if (!DataToStringVector(arg(1), pairs) || !DataToIntVector(arg(2), offsets)) return false;
        if (pairs.size() != offsets.size()) return Error("List Size Mismatch");
        for (size_t i = 0; i < pairs.size(); ++i) {
            // Each pair is a two-character string. Both characters are mapped, and the offset
            // applies to the first when the second follows it, kept in a signed byte.
            if (pairs[i].size() != 2) return Error("Invalid Paramater Type");
            unsigned char a = MapChar(pairs[i][0]), b = MapChar(pairs[i][1]);
            layer->mCharData[a].mKerningOffsets[b] = static_cast<int8_t>(offsets[i]);
        }
        return true;
    }
    if (!GetCharList(arg(1), chars) || !DataToList(arg(2), values)) return false;
    if (chars.size() != values.Size()) return Error("List Size Mismatch");

    if (cmd == "LAYERSETIMAGEMAP") {
        Image* image = layer->mImage.Get();
        // LAYERSETIMAGE must come before LAYERSETIMAGEMAP, since rectangles are checked against
        // the image size.
        if (!image) return Error("Layer image not set");
        std::vector<Rect> rects(chars.size());
        // Every rectangle is checked before any is stored, so a failing entry leaves the layer
        // unchanged. The sums are widened so that x plus width cannot overflow.
        for (size_t i = 0; i < chars.size(); ++i) {
            if (!ToRect(*this, values[i], rects[i], true)) return false;
            const Rect& r = rects[i];
            if (r.mX < 0 || r.mY < 0 || r.mWidth < 0 || r.mHeight < 0 ||
                static_cast<long long>(r.mX) + r.mWidth > image->GetWidth() ||
                static_cast<long long>(r.mY) + r.mHeight > image->GetHeight())
                return Error("Image rectangle out of bounds");
        }
        for (size_t i = 0; i < chars.size(); ++i) layer->mCharData[chars[i]].mImageRect = rects[i];
        // The default height depends on the glyph rectangles, so it is recomputed after they
        // change.
        layer->RecomputeDefaultHeight();
        return true;
    }
    // Unlike the image map, entries before a failing one stay written.
    for (size_t i = 0; i < chars.size(); ++i) {
        CharData& cd = layer->mCharData[chars[i]];
        if (cmd == "LAYERSETCHAROFFSETS") {
            if (!ToPoint(*this, values[i], cd.mOffsetX, cd.mOffsetY, true)) return false;
        } else {
            int v = 0;
            if (!ValueToInt(values[i], v)) return false;
            (cmd == "LAYERSETCHARWIDTHS" ? cd.mWidth : cd.mOrder) = v;
        }
    }
    return true;
}

} // namespace Vexa
