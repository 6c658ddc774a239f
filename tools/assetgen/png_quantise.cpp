/*
 * Re-encodes a PNG with a reduced palette and keeps the result only if it is smaller. The bytes
 * are decoded to plain RGBA, libimagequant picks the palette and maps the pixels to it, and libpng
 * writes the indices with as few bits as the palette allows. A failure at any of these steps,
 * including a picture that cannot reach the quality floor, hands back the input unchanged, so
 * callers need no error path. Nothing is shared between calls.
 */
#include "tools/assetgen/png_quantise.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <libimagequant.h>
#include <png.h>

namespace pc::assetgen {

namespace {

struct Rgba {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // straight (not premultiplied) RGBA rows
};

bool decode(const std::string& png, Rgba& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    // The format is set between the two read calls: the first has only read the header, and both
    // the buffer size and the conversion in the second depend on it.
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    return true;
}

// The three lists belong together: alphas[i] is the opacity of colours[i], colours past the end of
// `alphas` are opaque, and the indices point into `colours`.
struct Indexed {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;       // tRNS: only the leading entries that are not opaque
    std::vector<unsigned char> indices;  // one byte a pixel
};

// Entries that are not opaque first, so the transparency table stops at the
// last of them.
void translucentFirst(const liq_palette& palette, Indexed& out) {
    std::vector<int> order(palette.count);
    for (unsigned i = 0; i < palette.count; ++i) order[i] = int(i);
    // `order` maps new to old places and `newIndex` old to new. Opacities 255, 0, 255, 128 give
    // the order 1, 3, 0, 2, so old entry 0 becomes 2 and only two alphas are stored.
    std::stable_partition(order.begin(), order.end(), [&](int i) { return palette.entries[i].a < 255; });
    std::vector<unsigned char> newIndex(palette.count);
    for (unsigned i = 0; i < palette.count; ++i) {
        const liq_color& c = palette.entries[order[i]];
        newIndex[order[i]] = static_cast<unsigned char>(i);
        out.colours.push_back({c.r, c.g, c.b});
        if (c.a < 255) out.alphas.push_back(c.a);
    }
    // The pixels must follow the reordering, or they would show the wrong colours.
    for (auto& px : out.indices) px = newIndex[px];
}

// One deleter serves all three library types by overload, so each early return in quantise
// releases what exists so far.
struct Free {
    void operator()(liq_attr* p) const { liq_attr_destroy(p); }
    void operator()(liq_image* p) const { liq_image_destroy(p); }
    void operator()(liq_result* p) const { liq_result_destroy(p); }
};
using Attr = std::unique_ptr<liq_attr, Free>;
using Image = std::unique_ptr<liq_image, Free>;
using Result = std::unique_ptr<liq_result, Free>;

bool quantise(const Rgba& in, Indexed& out) {
    Attr attr(liq_attr_create());
    if (!attr || liq_set_quality(attr.get(), kQuantiseFloor, kQuantiseTarget) != LIQ_OK) return false;
    liq_set_speed(attr.get(), 3);
    Image image(liq_image_create_rgba(attr.get(), in.pixels.data(), in.width, in.height, 0));
    if (!image) return false;
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) return false;  // below the floor
    Result result(raw);
    liq_set_dithering_level(result.get(), 1.0f);
    out.indices.resize(size_t(in.width) * size_t(in.height));
    if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size()) != LIQ_OK)
        return false;
    // The palette is fetched after the remapping because libimagequant may still refine it in that
    // step.
    translucentFirst(*liq_get_palette(result.get()), out);
    return true;
}

// Palette PNGs allow only 1, 2, 4 or 8 bits, so 5 colours take 4 bits and 17 take 8.
int bitDepth(size_t colours) { return colours <= 2 ? 1 : colours <= 4 ? 2 : colours <= 16 ? 4 : 8; }

std::string encode(const Indexed& img, int width, int height) {
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng reports errors by jumping back to this point, so the calls that write have to come
    // after it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    auto sink = [](png_structp p, png_bytep data, size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
    };
    png_set_write_fn(png, &bytes, sink, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), bitDepth(img.colours.size()),
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, img.colours.data(), int(img.colours.size()));
    if (!img.alphas.empty()) png_set_tRNS(png, info, img.alphas.data(), int(img.alphas.size()), nullptr);
    // Index rows compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_write_info(png, info);
    png_set_packing(png);  // one byte an index in, fewer bits out
    for (int y = 0; y < height; ++y)
        png_write_row(png, img.indices.data() + size_t(y) * size_t(width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace

std::string quantisePng(const std::string& png) {
    Rgba rgba;
    Indexed indexed;
    if (!decode(png, rgba) || !quantise(rgba, indexed)) return png;
    std::string palette = encode(indexed, rgba.width, rgba.height);
    // The empty check comes first because a failed encode would otherwise win as the smaller one.
    return !palette.empty() && palette.size() < png.size() ? palette : png;
}

// The length test also keeps the subtraction from wrapping. A bare ".png" does not count, nor does
// an upper-case ending.
bool isPngName(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

}  // namespace pc::assetgen
