// Picture decode (premultiplied on the way in) by stb_image, header only, so
// the desktop and the browser share one path; atomic PNG writes by our own
// encoder over zlib on the desktop (canvas snapshots are saved at every tool
// change, so speed matters), by stb_image_write in the browser, which has no
// zlib of its own.
#include "engine/render/image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/files.h"

#if !defined(__EMSCRIPTEN__)
#include <zlib.h>
#endif

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>
#if defined(__EMSCRIPTEN__)
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#endif
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace pc {
namespace {

// Pictures larger than this on a side are refused before decoding, so a
// hostile header cannot ask for gigabytes.
constexpr int kMaxSide = 16384;

#if defined(__EMSCRIPTEN__)
// Write callback for the browser encoder: context is the string encodeImagePng passes in, and each
// block handed over is added at its end.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
#endif

}  // namespace

bool decodeImagePremultiplied(const std::string& bytes, Image& out, std::string& reason) {
    // stb_image takes the length as an int, so a size above that range is refused before the cast
    // below could change it.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        reason = "no picture data";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Reads only the header, so the side limit is checked before any memory is taken for pixels.
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        reason = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        reason = "picture too large (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        return false;
    }
    // The final 4 asks for RGBA whatever the file holds. A picture without alpha gets 255
    // everywhere, which premultiply() then skips.
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) {
        reason = std::string("cannot decode the picture: ") + stbi_failure_reason();
        return false;
    }
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    premultiply(img);
    // The only write to out, so a failed decode leaves the caller's image as it was.
    out = std::move(img);
    return true;
}

bool loadImagePremultiplied(const std::string& path, Image& out, std::string& reason) {
    std::string bytes;
    if (!Files::readAll(path, bytes)) {
        reason = "cannot read the file";
        return false;
    }
    return decodeImagePremultiplied(bytes, out, reason);
}

// Scales each colour by alpha / 255, with 127 added to round to nearest: 200 at alpha 128 gives
// (25600 + 127) / 255 = 100. At alpha 0 the colour becomes 0 and cannot be recovered.
void premultiply(Image& img) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = static_cast<uint8_t>((img.rgba[i + c] * a + 127) / 255);
    }
}

// Near inverse of premultiply(), but rounding loses detail at low alpha: the 100 that came from
// 200 at alpha 128 returns as (25500 + 64) / 128 = 199. Alpha 0 is handled apart to avoid dividing
// by zero. A colour above its alpha would pass 255 (130 at alpha 128 gives 259), so the result is
// clamped before the cast.
void unpremultiply(Image& img) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            img.rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (img.rgba[i + c] * 255 + a / 2) / a));
    }
}

void flipRows(Image& img) {
    size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    // Stops halfway, or the rows would be swapped back again. With 5 rows it swaps 0 with 4 and 1
    // with 3, and the middle one stays.
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = img.pixel(0, y);
        uint8_t* b = img.pixel(0, img.height - 1 - y);
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

#if !defined(__EMSCRIPTEN__)
namespace {

// Most significant byte first, as PNG stores its integers: 13 becomes 0, 0, 0, 13.
void putU32(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
    out.append(b, 4);
}

void putChunk(std::string& out, const char type[4], const uint8_t* data, size_t n) {
    putU32(out, static_cast<uint32_t>(n));
    // Kept as an offset, not a pointer, because the appends below may move the string's storage.
    const size_t start = out.size();
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), n);
    // The checksum covers the type and the data but not the length, while the length counts the
    // data alone, hence n + 4 here.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(n + 4));
    putU32(out, static_cast<uint32_t>(crc));
}

// A complete PNG file: RGBA 8 bits, every row filtered against the one above
// and deflated fast with run-length matching. Canvas snapshots are saved at
// every tool change, so speed matters more than the last bytes of size.
bool encodePng(const Image& img, std::string& out, std::string& reason) {
    const size_t stride = static_cast<size_t>(img.width) * 4;
    // Each row carries one extra leading byte for its filter type, so a 2 x 2 picture takes 2 * (8
    // + 1) = 18 bytes.
    std::vector<uint8_t> rows((stride + 1) * static_cast<size_t>(img.height));
    for (int y = 0; y < img.height; ++y) {
        uint8_t* o = rows.data() + static_cast<size_t>(y) * (stride + 1);
        const uint8_t* row = img.rgba.data() + static_cast<size_t>(y) * stride;
        if (y == 0) {
            o[0] = 0;  // none
            std::memcpy(o + 1, row, stride);
            continue;
        }
        o[0] = 2;  // up
        const uint8_t* up = row - stride;
        // The difference wraps modulo 256 and the reader's addition wraps back: 10 under 250 is
        // stored as 16, and 250 + 16 gives 10 again. Rows that repeat turn into runs of zeros,
        // which suit run-length matching.
        for (size_t i = 0; i < stride; ++i) o[1 + i] = static_cast<uint8_t>(row[i] - up[i]);
    }
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) {
        reason = "deflate: cannot start";
        return false;
    }
    // The bound depends on the settings given to deflateInit2, so it is asked for afterwards. A
    // buffer this large lets a single Z_FINISH call complete the stream; any result but
    // Z_STREAM_END is a failure.
    std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>(rows.size())));
    z.next_in = rows.data();
    z.avail_in = static_cast<uInt>(rows.size());
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    const int rc = deflate(&z, Z_FINISH);
    const size_t packedSize = z.total_out;
    // Runs before the result is checked, so the stream's memory is released on failure too.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        reason = "deflate: incomplete";
        return false;
    }
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    out.assign(kSignature, 8);
    // Width and height, high byte first (300 is 0, 0, 1, 44), then depth and colour type. The last
    // three bytes stay zero: standard compression, standard filtering, no interlacing.
    uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(static_cast<uint32_t>(img.width) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(img.height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    putChunk(out, "IHDR", header, sizeof header);
    putChunk(out, "IDAT", packed.data(), packedSize);
    putChunk(out, "IEND", nullptr, 0);
    return true;
}

}  // namespace
#endif

bool encodeImagePng(const Image& img, std::string& png, std::string& reason) {
    // Looks at the dimensions only; rgba must really hold width * height * 4 bytes, since both
    // encoders read that many.
    if (img.empty()) {
        reason = "empty image";
        return false;
    }
#if defined(__EMSCRIPTEN__)
    // appendBytes only adds, so old contents would end up in front of the picture.
    png.clear();
    if (!stbi_write_png_to_func(appendBytes, &png, img.width, img.height, 4, img.rgba.data(), img.width * 4) ||
        png.empty()) {
        reason = "cannot encode the picture";
        return false;
    }
    return true;
#else
    return encodePng(img, png, reason);
#endif
}

bool saveImagePng(const std::string& path, const Image& img, std::string& reason) {
    std::string png;
    // Encoding finishes before any file is opened, so a failure here leaves the disk untouched.
    if (!encodeImagePng(img, png, reason)) return false;
    // Written beside the target and renamed over it, so a reader never sees
    // half a file. The caller logs the failure, with the reason given here.
    std::string tmp = path + ".part";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        reason = std::string("cannot write ") + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered data may fail to reach the disk only at the flush or the close, so both results
    // count. The call stands before "&& ok" so that it still runs after an earlier failure, and
    // the file is closed in every case.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        // If ok still holds, the rename was what failed and ec says why. Either way the partial
        // file is removed.
        reason = ok ? ec.message() : std::string("cannot write ") + tmp;
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pc
