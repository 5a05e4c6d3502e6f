/*
 * Decodes the first image of a stream whose signature starts "GIF87" or "GIF89" into an ARGB
 * Image. DecodeGIF walks the blocks with a ByteReader. It reads the global and local colour tables
 * through ReadColorTable and takes the transparent index from a graphic control extension. It then
 * gathers the image's LZW sub-blocks into one buffer, and DecodeLzw turns them into one palette
 * index per pixel. Last, the rows are placed (de-interlaced when flagged) and coloured. Every read
 * is bounded, and malformed or truncated input gives null.
 */
#include <cstring>

#include "framework/graphics/imagelib/ByteReader.h"
#include "framework/graphics/imagelib/ImageLib.h"

namespace Vexa::ImageLib {

namespace {

// All 256 slots start opaque black, so an index beyond the table's size still gives a colour.
// entries comes from 2 << (flags & 7) and runs from 2 to 256: for example, 3 gives 16 entries and
// 48 bytes.
bool ReadColorTable(ByteReader& r, int entries, uint32_t (&table)[256]) {
    const uint8_t* p = r.Take(size_t(entries) * 3);
    if (!p) return false;
    for (int i = 0; i < 256; ++i) table[i] = 0xFF000000u;
    for (int i = 0; i < entries; ++i)
        table[i] = 0xFF000000u | (uint32_t(p[i * 3]) << 16) | (uint32_t(p[i * 3 + 1]) << 8) | p[i * 3 + 2];
    return true;
}

// Sub-blocks (length byte + data) up to the zero-length terminator.
bool SkipSubBlocks(ByteReader& r) {
    for (;;) {
        uint8_t n;
        if (!r.U8(n)) return false;
        if (n == 0) return true;
        if (!r.Skip(n)) return false;
    }
}

// Concatenates the data of every sub-block and drops the length bytes, so the LZW bit stream reads
// as one continuous run.
bool GatherSubBlocks(ByteReader& r, std::vector<uint8_t>& out) {
    for (;;) {
        uint8_t n;
        if (!r.U8(n)) return false;
        if (n == 0) return true;
        const uint8_t* p = r.Take(n);
        if (!p) return false;
        out.insert(out.end(), p, p + n);
    }
}

// Variable-length LZW as GIF uses it. Writes at most out.size() indices; false on a malformed stream
// or when the stream ends before every pixel has its index.
bool DecodeLzw(int minCodeSize, const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
    if (minCodeSize < 1 || minCodeSize > 11) return false;
    // For example, minCodeSize 8 gives clear 256, end 257 and first new code 258, with codes
    // starting 9 bits wide.
    const int clearCode = 1 << minCodeSize, endCode = clearCode + 1;
    // These are per-thread tables. Each read reaches only the roots set below or codes defined
    // since the last clear, so contents left by an earlier call are never used.
    static thread_local uint16_t prefix[4096];
    static thread_local uint8_t suffix[4096];
    static thread_local uint8_t stack[4097];
    int codeSize = minCodeSize + 1, next = endCode + 1, prev = -1;
    uint8_t firstOfPrev = 0;
    size_t written = 0, bitPos = 0;
    const size_t totalBits = in.size() * 8;
    for (int i = 0; i < clearCode; ++i) {
        prefix[i] = 0xFFFF;
        suffix[i] = uint8_t(i);
    }
    while (written < out.size()) {
        if (bitPos + size_t(codeSize) > totalBits) return false;  // cut short
        int code = 0;
        // Codes are packed least significant bit first across bytes.
        for (int b = 0; b < codeSize; ++b, ++bitPos)
            code |= ((in[bitPos >> 3] >> (bitPos & 7)) & 1) << b;
        if (code == clearCode) {
            codeSize = minCodeSize + 1;
            next = endCode + 1;
            prev = -1;
            continue;
        }
        // An end code that arrives before every pixel has its index means the image is short.
        if (code == endCode) return false;
        int cur = code;
        int depth = 0;
        if (prev < 0) {
            // The first code after a clear has no previous string, so it must be a root.
            if (code >= clearCode) return false;
        } else if (code > next || (code == next && next >= 4096)) {
            return false;
        }
        if (prev >= 0 && code == next) {
            // The code being defined now: previous string plus its own first byte.
            stack[depth++] = firstOfPrev;
            cur = prev;
        }
        // Walks the chain back to the root, pushing bytes last first. The 4096 depth cap plus the
        // root fits the 4097-entry stack.
        while (cur >= clearCode) {
            if (depth >= 4096) return false;
            stack[depth++] = suffix[cur];
            cur = prefix[cur];
        }
        stack[depth++] = uint8_t(cur);
        // The root is the string's first byte. It is kept for the next table entry and for a
        // following code that equals next.
        uint8_t first = uint8_t(cur);
        while (depth > 0 && written < out.size()) out[written++] = stack[--depth];
        // Each code after the first defines prev plus this string's first byte. At 4096 the table
        // is full and stays unchanged until a clear.
        if (prev >= 0 && next < 4096) {
            prefix[next] = uint16_t(prev);
            suffix[next] = first;
            ++next;
            // For example, with minCodeSize 2 the width grows from 3 to 4 bits once next reaches
            // 8.
            if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        prev = code;
        firstOfPrev = first;
    }
    return true;
}

} // namespace

std::unique_ptr<Image> DecodeGIF(const uint8_t* data, size_t size) {
    ByteReader r(data, size);
    const uint8_t* sig = r.Take(6);
    // Only the first five signature bytes are compared.
    if (!sig || (std::memcmp(sig, "GIF87", 5) != 0 && std::memcmp(sig, "GIF89", 5) != 0)) return nullptr;
    uint16_t screenW, screenH;
    uint8_t flags, background, aspect;
    // The logical screen size, background and aspect are read past but not used.
    if (!r.U16(screenW) || !r.U16(screenH) || !r.U8(flags) || !r.U8(background) || !r.U8(aspect)) return nullptr;
    uint32_t global[256], local[256];
    for (uint32_t& c : global) c = 0xFF000000u;
    if ((flags & 0x80) && !ReadColorTable(r, 2 << (flags & 7), global)) return nullptr;
    int transparent = -1;
    for (;;) {
        uint8_t block;
        if (!r.U8(block)) return nullptr;
        if (block == ';') return nullptr;  // ended before any image
        if (block == '!') {
            uint8_t label;
            if (!r.U8(label)) return nullptr;
            if (label == 0xF9) {
                uint8_t len, gflags, index;
                uint16_t delay;
                // The block's length must cover flags, delay and index. Extra bytes are skipped,
                // and SkipSubBlocks then consumes the rest up to the terminator.
                if (!r.U8(len) || len < 4) return nullptr;
                if (!r.U8(gflags) || !r.U16(delay) || !r.U8(index) || !r.Skip(len - 4u)) return nullptr;
                // Bit 0 marks the index as transparent. The last control block before the image
                // that sets it wins.
                if (gflags & 1) transparent = index;
            }
            if (!SkipSubBlocks(r)) return nullptr;
            continue;
        }
        // Only an image descriptor is left. The first image is returned, and any later frames are
        // never read.
        if (block != ',') return nullptr;
        uint16_t left, top, width, height;
        uint8_t imageFlags;
        if (!r.U16(left) || !r.U16(top) || !r.U16(width) || !r.U16(height) || !r.U8(imageFlags)) return nullptr;
        // The left and top position fields are ignored: the picture takes the image's own size.
        if (width == 0 || height == 0 || !SizeAcceptable(width, height)) return nullptr;
        const uint32_t* table = global;
        if (imageFlags & 0x80) {
            if (!ReadColorTable(r, 2 << (imageFlags & 7), local)) return nullptr;
            table = local;
        }
        uint8_t minCodeSize;
        if (!r.U8(minCodeSize)) return nullptr;
        std::vector<uint8_t> lzw;
        if (!GatherSubBlocks(r, lzw)) return nullptr;
        // Holds one index per pixel; DecodeLzw must fill all of them or the decode fails.
        std::vector<uint8_t> indices(size_t(width) * height);
        if (!DecodeLzw(minCodeSize, lzw, indices)) return nullptr;

        auto image = std::make_unique<Image>(width, height);
        // Interlaced rows arrive as every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
        static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
        int pass = 0, y = 0;
        bool interlaced = (imageFlags & 0x40) != 0;
        for (int row = 0; row < height; ++row) {
            int dest = row;
            if (interlaced) {
                // The four passes together cover each row exactly once, so pass stays within 0..3.
                // For example, height 5 places rows in the order 0, 4, 2, 1, 3.
                while (y >= height) {
                    ++pass;
                    y = kStart[pass];
                }
                dest = y;
                y += kStep[pass];
            }
            const uint8_t* in = indices.data() + size_t(row) * width;
            uint32_t* out = image->mBits.data() + size_t(dest) * width;
            // The transparent index becomes 0, fully transparent black. Without a control block,
            // transparent stays -1 and matches no index.
            for (int x = 0; x < width; ++x) out[x] = in[x] == transparent ? 0u : table[in[x]];
        }
        return image;
    }
}

} // namespace Vexa::ImageLib
