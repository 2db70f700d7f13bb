#include "engine/render/ImageShrinker.h"

#include <algorithm>

namespace hx {

ImageShrinker::ImageShrinker(int fromWidth, int fromHeight, int toWidth, int toHeight, ImageRows out)
    : fromHeight_(fromHeight), width_(std::clamp(toWidth, 1, std::max(fromWidth, 1))),
      height_(std::clamp(toHeight, 1, std::max(fromHeight, 1))), out_(std::move(out)) {
    columns_ = spans(fromWidth, width_);
    rows_ = spans(fromHeight, height_);
    row_.resize(static_cast<std::size_t>(width_) * 4);
    current_.assign(static_cast<std::size_t>(width_) * 4, 0.0f);
    following_ = current_;
    across_ = current_;
}

std::vector<ImageShrinker::Span> ImageShrinker::spans(int from, int to) {
    if (from <= 0) return {};
    std::vector<Span> out(static_cast<std::size_t>(from));
    double scale = static_cast<double>(to) / from;
    for (int i = 0; i < from; ++i) {
        double start = i * scale, end = (i + 1) * scale;
        int cell = std::min(static_cast<int>(start), to - 1);
        double boundary = cell + 1;
        Span& span = out[static_cast<std::size_t>(i)];
        span.cell = cell;
        if (end <= boundary || cell + 1 >= to) {
            span.here = static_cast<float>(end - start);
        } else {
            span.here = static_cast<float>(boundary - start);
            span.next = static_cast<float>(end - boundary);
        }
    }
    return out;
}

void ImageShrinker::shrinkAcross(const std::uint8_t* rgba) {
    std::fill(across_.begin(), across_.end(), 0.0f);
    float* across = across_.data();
    for (const Span& column : columns_) {
        // Read into locals first: stores into the sums could otherwise alias the bytes and spans.
        const float alpha = rgba[3], red = rgba[0], green = rgba[1], blue = rgba[2];
        const float here = column.here, next = column.next;
        float* sums = across + static_cast<std::size_t>(column.cell) * 4;
        rgba += 4;
        if (alpha == 0) continue; // adds nothing, and sheets are mostly clear
        const float values[4] = {red * alpha, green * alpha, blue * alpha, alpha};
        for (int c = 0; c < 4; ++c) sums[c] += values[c] * here;
        if (next > 0)
            for (int c = 0; c < 4; ++c) sums[4 + c] += values[c] * next;
    }
}

void ImageShrinker::addAcross(float weight, std::vector<float>& into) const {
    if (weight <= 0) return;
    for (std::size_t i = 0; i < into.size(); ++i) into[i] += across_[i] * weight;
}

void ImageShrinker::addRow(const std::uint8_t* rgba) {
    if (rowsAdded_ >= fromHeight_) return;
    const Span& row = rows_[static_cast<std::size_t>(rowsAdded_++)];
    // Result rows fill in order: once a source row starts in a later one, the current is whole.
    completeRowsBefore(row.cell);
    shrinkAcross(rgba);
    addAcross(row.here, current_);
    addAcross(row.next, following_);
}

void ImageShrinker::completeRowsBefore(int row) {
    while (rowsDone_ < row) {
        emitRow(current_, rowsDone_++);
        std::swap(current_, following_);
        std::fill(following_.begin(), following_.end(), 0.0f);
    }
}

namespace {
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }
} // namespace

void ImageShrinker::emitRow(const std::vector<float>& sums, int row) {
    std::uint8_t* out = row_.data();
    for (std::size_t i = 0; i < sums.size(); i += 4, out += 4) {
        float alpha = sums[i + 3]; // the covered area is one result pixel, so the sum is the mean
        float unpremultiply = alpha > 0 ? 1 / alpha : 0;
        for (int c = 0; c < 3; ++c) out[c] = toByte(sums[i + c] * unpremultiply);
        out[3] = toByte(alpha);
    }
    out_(row, row_.data());
}

bool ImageShrinker::finish() {
    if (rowsAdded_ < fromHeight_ || fromHeight_ <= 0) return false;
    completeRowsBefore(height_);
    return true;
}

void shrinkRows(const Image& image, int width, int height, const ImageRows& out) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    auto row = [&](int y) { return &image.pixels[static_cast<std::size_t>(y) * stride]; };
    if (width == image.width && height == image.height) {
        for (int y = 0; y < image.height; ++y) out(y, row(y));
        return;
    }
    ImageShrinker shrinker(image.width, image.height, width, height, out);
    for (int y = 0; y < image.height; ++y) shrinker.addRow(row(y));
    shrinker.finish();
}

Image shrinkImage(const Image& image, int width, int height) {
    if (width == image.width && height == image.height) return image;
    Image shrunk;
    shrunk.width = std::clamp(width, 1, std::max(image.width, 1));
    shrunk.height = std::clamp(height, 1, std::max(image.height, 1));
    const std::size_t stride = static_cast<std::size_t>(shrunk.width) * 4;
    shrunk.pixels.resize(stride * static_cast<std::size_t>(shrunk.height));
    shrinkRows(image, shrunk.width, shrunk.height, [&](int y, const std::uint8_t* rgba) {
        std::copy(rgba, rgba + stride, &shrunk.pixels[static_cast<std::size_t>(y) * stride]);
    });
    return shrunk;
}

} // namespace hx
