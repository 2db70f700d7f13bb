#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <vector>

namespace hx {

// Shrinks an image fed one row at a time and gives the result's rows as they complete, so
// neither is ever held whole: each pixel of the result is the average of the pixels it covers,
// weighted by how much of each it covers and by their alpha (a transparent pixel's colour never
// bleeds into its neighbours).
class ImageShrinker {
public:
    // The result is `toWidth` x `toHeight`, each clamped to 1 .. the source's side.
    ImageShrinker(int fromWidth, int fromHeight, int toWidth, int toHeight, ImageRows out);

    int width() const { return width_; }
    int height() const { return height_; }
    // The next row of the source, `fromWidth` RGBA8 pixels; rows past the last are ignored.
    void addRow(const std::uint8_t* rgba);
    // Gives the last rows; false (and nothing more) unless every source row was added.
    bool finish();

private:
    // Where one source pixel falls along an axis: the result's cell it starts in, the share of
    // it in that cell and the share in the next.
    struct Span {
        int cell = 0;
        float here = 0;
        float next = 0;
    };
    static std::vector<Span> spans(int from, int to);
    // A source row shrunk across into across_, premultiplied.
    void shrinkAcross(const std::uint8_t* rgba);
    void addAcross(float weight, std::vector<float>& into) const;
    void completeRowsBefore(int row);
    void emitRow(const std::vector<float>& sums, int row);

    int fromHeight_;
    int width_, height_;
    ImageRows out_;
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<float> across_;
    std::vector<float> current_; // premultiplied sums of the result row being filled
    std::vector<float> following_;
    int rowsAdded_ = 0;
    int rowsDone_ = 0;
    std::vector<std::uint8_t> row_; // the result row being given
};

// Gives the rows of `image` shrunk to `width` x `height` (as they are when it has that size).
void shrinkRows(const Image& image, int width, int height, const ImageRows& out);
// `image` shrunk to `width` x `height` (a copy when it already has that size).
Image shrinkImage(const Image& image, int width, int height);

} // namespace hx
