// Texture: a picture on the GPU and its size in pixels.
//
// The size is known without a GL context (logic-only runs decode the file
// for it); the GL texture is made on first use under the current context and
// re-made if the context changed. Pixels are premultiplied. Texture space:
// v = 0 is the first row stored, which is the top of a picture file and the
// bottom of a render target.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace pc {

class Texture : public Ref {
public:
    enum class Filter { Linear, Nearest };

    // Null, with one logged line, when the file is missing or undecodable.
    static Ptr<Texture> createFromFile(const std::string& path);
    // From a file's pixels already decoded (premultiplied) elsewhere; as
    // createFromFile, uploaded at once when a context is current.
    static Ptr<Texture> createFromDecoded(const std::string& path, Image image);
    // From premultiplied pixels, kept until they are uploaded.
    static Ptr<Texture> createFromImage(Image image, const std::string& name = {});
    // Storage for a render target (no pixels; cleared by its owner).
    static Ptr<Texture> createEmpty(int width, int height);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // The file it came from, or the name it was given.
    const std::string& name() const { return name_; }

    // 0..3: whether the width, the height, both or neither are powers of
    // two. Drivers may build a separate pipeline per class, so the renderer
    // keeps a multi-texture batch within one class.
    int sizeClass() const { return (isPow2(width_) ? 0 : 1) | (isPow2(height_) ? 0 : 2); }
    static constexpr int kSizeClasses = 4;

    // Every texel fully opaque (known once uploaded; never for render
    // targets): such pictures draw the same with blending off.
    bool opaque() const { return opaque_; }

    // Where the picture has any ink, on a coarse grid over the texture (at
    // most kCoverageCells a side; a cell is set when any texel in it has
    // alpha). Known once uploaded; empty before, and for render targets.
    static constexpr int kCoverageCells = 64;
    const std::vector<uint8_t>& coverage() const { return coverage_; }
    int coverageCols() const { return coverCols_; }
    int coverageRows() const { return coverRows_; }

    void setFilter(Filter f);
    Filter filter() const { return filter_; }

    // The GL texture under the current context, uploading it first if needed;
    // 0 when no context is current or the upload failed.
    uint32_t glName();

private:
    Texture() = default;
    static constexpr bool isPow2(int v) { return v > 0 && (v & (v - 1)) == 0; }
    bool upload();
    void measureCoverage();
    void applyFilter();

    std::string name_;
    std::string path_;      // re-read on upload when no pixels are kept
    Image pixels_;          // kept only until the first upload
    bool empty_ = false;    // render target storage
    bool opaque_ = false;
    std::vector<uint8_t> coverage_;
    int coverCols_ = 0, coverRows_ = 0;
    int width_ = 0, height_ = 0;
    Filter filter_ = Filter::Linear;
    uint32_t id_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace pc
