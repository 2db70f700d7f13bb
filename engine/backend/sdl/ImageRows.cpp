#include "engine/backend/sdl/ImageRows.h"

#include <png.h>
// jpeglib.h needs the standard C I/O types first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace hx {

// Both libraries report errors by jumping out of their own calls. Each reader sets its jump
// point in a function of its own with nothing to destroy, and jumps only from within the
// libraries, never across the consumer's code.
namespace {

struct PngSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    char message[200] = {};
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

void onPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

RowsRead pngRows(png_structp png, png_infop info, RowConsumer& consumer, std::vector<std::uint8_t>& row) {
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE) return RowsRead::Unsupported;
    bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (!consumer.start({static_cast<int>(width), static_cast<int>(height), !alpha})) return RowsRead::Done;
    png_set_expand(png);
    png_set_strip_16(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if (!alpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) png_error(png, "unexpected row layout");
    row.resize(static_cast<std::size_t>(width) * 4);
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row.data(), nullptr);
        if (!consumer.row(row.data())) break;
    }
    return RowsRead::Done;
}

RowsRead pngRowsGuarded(png_structp png, png_infop info, RowConsumer& consumer, std::vector<std::uint8_t>& row) {
    if (setjmp(png_jmpbuf(png))) return RowsRead::Failed;
    return pngRows(png, info, consumer, row);
}

RowsRead readPng(const std::vector<std::uint8_t>& bytes, RowConsumer& consumer, std::string& error) {
    PngSource source{bytes.data(), bytes.size()};
    std::vector<std::uint8_t> row;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    RowsRead read = RowsRead::Failed;
    if (info) {
        png_set_read_fn(png, &source, readPngBytes);
        read = pngRowsGuarded(png, info, consumer, row);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (read == RowsRead::Failed) error = source.message[0] ? source.message : "out of memory";
    return read;
}

struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

void onJpegError(j_common_ptr jpeg) {
    auto* errors = reinterpret_cast<JpegErrors*>(jpeg->err);
    errors->manager.format_message(jpeg, errors->message);
    std::longjmp(errors->jump, 1);
}

void onJpegMessage(j_common_ptr) {}

RowsRead jpegRows(jpeg_decompress_struct& jpeg, const std::vector<std::uint8_t>& bytes, RowConsumer& consumer,
                  std::vector<std::uint8_t>& row) {
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&jpeg, TRUE);
    if (jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK) return RowsRead::Unsupported;
    if (!consumer.start({static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height), true}))
        return RowsRead::Done;
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&jpeg);
    row.resize(static_cast<std::size_t>(jpeg.output_width) * 4);
    JSAMPROW rows[1] = {row.data()};
    while (jpeg.output_scanline < jpeg.output_height) {
        jpeg_read_scanlines(&jpeg, rows, 1);
        if (!consumer.row(row.data())) break;
    }
    return RowsRead::Done;
}

RowsRead jpegRowsGuarded(jpeg_decompress_struct& jpeg, JpegErrors& errors, const std::vector<std::uint8_t>& bytes,
                         RowConsumer& consumer, std::vector<std::uint8_t>& row) {
    if (setjmp(errors.jump)) return RowsRead::Failed;
    return jpegRows(jpeg, bytes, consumer, row);
}

RowsRead readJpeg(const std::vector<std::uint8_t>& bytes, RowConsumer& consumer, std::string& error) {
    jpeg_decompress_struct jpeg{};
    JpegErrors errors;
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onJpegError;
    errors.manager.output_message = onJpegMessage;
    std::vector<std::uint8_t> row;
    RowsRead read = jpegRowsGuarded(jpeg, errors, bytes, consumer, row);
    jpeg_destroy_decompress(&jpeg);
    if (read == RowsRead::Failed) error = errors.message;
    return read;
}

bool startsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}
} // namespace

RowsRead readRows(const std::vector<std::uint8_t>& bytes, RowConsumer& consumer, std::string& error) {
    if (startsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) return readPng(bytes, consumer, error);
    if (startsWith(bytes, {0xff, 0xd8, 0xff})) return readJpeg(bytes, consumer, error);
    return RowsRead::Unsupported;
}

} // namespace hx
