#include "engine/render/ImageShrinker.h"

#include <algorithm>
#include <cmath>

namespace hx {

ImageShrinker::ImageShrinker(int fromWidth, int fromHeight, int toWidth, int toHeight) : fromHeight_(fromHeight) {
    image_.width = std::clamp(toWidth, 1, std::max(fromWidth, 1));
    image_.height = std::clamp(toHeight, 1, std::max(fromHeight, 1));
    columns_ = spans(fromWidth, image_.width);
    rows_ = spans(fromHeight, image_.height);
    image_.pixels.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(image_.height) * 4);
    current_.assign(static_cast<std::size_t>(image_.width) * 4, 0.0f);
    following_ = current_;
}

std::vector<ImageShrinker::Span> ImageShrinker::spans(int from, int to) {
    std::vector<Span> out(static_cast<std::size_t>(std::max(from, 0)));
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

void ImageShrinker::spread(const std::uint8_t* rgba, float weight, std::vector<float>& into) const {
    if (weight <= 0) return;
    for (std::size_t x = 0; x < columns_.size(); ++x, rgba += 4) {
        float alpha = rgba[3] * weight;
        const Span& column = columns_[x];
        float values[4] = {rgba[0] * alpha, rgba[1] * alpha, rgba[2] * alpha, alpha};
        float* here = &into[static_cast<std::size_t>(column.cell) * 4];
        for (int c = 0; c < 4; ++c) here[c] += values[c] * column.here;
        if (column.next > 0)
            for (int c = 0; c < 4; ++c) here[4 + c] += values[c] * column.next;
    }
}

void ImageShrinker::addRow(const std::uint8_t* rgba) {
    if (rowsAdded_ >= fromHeight_) return;
    const Span& row = rows_[static_cast<std::size_t>(rowsAdded_++)];
    // Result rows fill in order: once a source row starts in a later one, the current is whole.
    completeRowsBefore(row.cell);
    spread(rgba, row.here, current_);
    spread(rgba, row.next, following_);
}

void ImageShrinker::completeRowsBefore(int row) {
    while (rowsDone_ < row) {
        emitRow(current_, rowsDone_++);
        std::swap(current_, following_);
        std::fill(following_.begin(), following_.end(), 0.0f);
    }
}

void ImageShrinker::emitRow(const std::vector<float>& sums, int row) {
    std::uint8_t* out = &image_.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(image_.width) * 4];
    for (std::size_t i = 0; i < sums.size(); i += 4, out += 4) {
        float alpha = sums[i + 3]; // the covered area is one result pixel, so the sum is the mean
        for (int c = 0; c < 3; ++c)
            out[c] = alpha > 0 ? static_cast<std::uint8_t>(std::clamp(std::lround(sums[i + c] / alpha), 0L, 255L)) : 0;
        out[3] = static_cast<std::uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
    }
}

Image ImageShrinker::finish() {
    if (rowsAdded_ < fromHeight_ || fromHeight_ <= 0) return {};
    completeRowsBefore(image_.height);
    return std::move(image_);
}

Image shrinkImage(const Image& image, int width, int height) {
    if (width == image.width && height == image.height) return image;
    ImageShrinker shrinker(image.width, image.height, width, height);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) shrinker.addRow(&image.pixels[static_cast<std::size_t>(y) * stride]);
    return shrinker.finish();
}

} // namespace hx
