/*
 * Builds small GIF files in memory for decoder tests. The layout comes from the public fields:
 * size, an RGB palette, row-major indices, an optional transparent index, interlacing and optional
 * extension blocks. Build writes the header, a global colour table padded to a power of two, the
 * optional extensions and one full-size image descriptor. It then writes the pixel data: RowOrder
 * puts the rows in file order, and Lzw packs them into length-prefixed sub-blocks. Each index is
 * sent as one literal code, so every index must be below 1 << minCode.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace Vexa::Test {

// Writes small GIF files for decoder tests. Indices are sent as literal codes with a clear code
// often enough that the code width never grows, which every LZW decoder must accept.
struct GifBuilder {
    int mWidth = 0, mHeight = 0;
    std::vector<uint32_t> mPalette;  // RGB
    std::vector<uint8_t> mIndices;   // row-major, top to bottom
    int mTransparent = -1;
    bool mInterlaced = false;
    bool mExtras = true;  // comment and application blocks before the image

    std::vector<uint8_t> Build() const {
        std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
        auto u16 = [&](int v) {
            out.push_back(uint8_t(v & 0xFF));
            out.push_back(uint8_t(v >> 8));
        };
        // bits is the smallest width with 1 << bits at least the palette size, never below 1. An
        // 8-colour palette gives 3; a 5-colour palette also gives 3, and the table is padded with
        // three zero entries.
        int bits = 1;
        while ((1 << bits) < int(mPalette.size())) ++bits;
        u16(mWidth);
        u16(mHeight);
        // Global colour table flag plus the size field bits - 1, which the format reads as 2^bits
        // entries.
        out.push_back(uint8_t(0x80 | (bits - 1)));
        // Background colour index and pixel aspect ratio, both zero.
        out.push_back(0);
        out.push_back(0);
        for (int i = 0; i < (1 << bits); ++i) {
            uint32_t c = i < int(mPalette.size()) ? mPalette[i] : 0;
            out.push_back(uint8_t(c >> 16));
            out.push_back(uint8_t(c >> 8));
            out.push_back(uint8_t(c));
        }
        if (mExtras) {
            const char* comment = "made for a test";
            out.insert(out.end(), {'!', 0xFE, 15});
            out.insert(out.end(), comment, comment + 15);
            out.push_back(0);
            out.insert(out.end(), {'!', 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
        }
        // Graphic control extension with the transparency flag set, zero delay and the transparent
        // index.
        if (mTransparent >= 0) out.insert(out.end(), {'!', 0xF9, 4, 1, 0, 0, uint8_t(mTransparent), 0});
        out.push_back(',');
        u16(0);
        u16(0);
        u16(mWidth);
        u16(mHeight);
        // 0x40 is the interlace flag; no local colour table follows.
        out.push_back(mInterlaced ? 0x40 : 0);
        // The format needs a minimum code size of at least 2, so a 1-bit palette still codes with
        // 2.
        int minCode = bits < 2 ? 2 : bits;
        out.push_back(uint8_t(minCode));
        std::vector<uint8_t> data = Lzw(minCode, RowOrder());
        // Sub-blocks hold at most 255 bytes, each preceded by its length; 600 data bytes become
        // blocks of 255, 255 and 90.
        for (size_t i = 0; i < data.size(); i += 255) {
            size_t n = std::min<size_t>(255, data.size() - i);
            out.push_back(uint8_t(n));
            out.insert(out.end(), data.begin() + i, data.begin() + i + n);
        }
        // A zero-length block ends the image data, and ';' is the file trailer.
        out.push_back(0);
        out.push_back(';');
        return out;
    }

    std::vector<uint8_t> RowOrder() const {
        // Interlaced files store rows 0, 8, 16… first, then 4, 12…, then 2, 6…, then the odd rows.
        // For height 5 the stored order is 0, 4, 2, 1, 3.
        if (!mInterlaced) return mIndices;
        std::vector<uint8_t> out;
        const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int p = 0; p < 4; ++p)
            for (int y = start[p]; y < mHeight; y += step[p])
                out.insert(out.end(), mIndices.begin() + y * mWidth, mIndices.begin() + (y + 1) * mWidth);
        return out;
    }

    static std::vector<uint8_t> Lzw(int minCode, const std::vector<uint8_t>& indices) {
        std::vector<uint8_t> out;
        uint32_t acc = 0;
        int nbits = 0;
        const int size = minCode + 1, clear = 1 << minCode;
        // Codes are packed least significant bit first, and each whole byte is flushed as soon as
        // it fills.
        auto emit = [&](int code) {
            acc |= uint32_t(code) << nbits;
            nbits += size;
            while (nbits >= 8) {
                out.push_back(uint8_t(acc));
                acc >>= 8;
                nbits -= 8;
            }
        };
        // After a clear the table grows by one per code from the second on; clear before it would widen.
        const int perClear = (1 << size) - clear - 2;
        int sinceClear = 0;
        emit(clear);
        for (uint8_t index : indices) {
            if (sinceClear == perClear) {
                emit(clear);
                sinceClear = 0;
            }
            emit(index);
            ++sinceClear;
        }
        // End-of-information code, one above clear.
        emit(clear + 1);
        // Leftover bits go out in a last byte padded with zero high bits.
        if (nbits > 0) out.push_back(uint8_t(acc));
        return out;
    }
};

} // namespace Vexa::Test
