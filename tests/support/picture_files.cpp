/*
 * Encodes pictures in memory and returns the file's bytes as a string. The PNG path collects
 * libpng's output through a write callback and turns a library error into an exception; the JPEG
 * path lets libjpeg fill a buffer that is copied and then freed.
 */
#include "tests/support/picture_files.h"

#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <stdexcept>

namespace mossbrick::testing {
namespace {

// libpng calls this for each piece of output; the io pointer is the string given to
// png_set_write_fn.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// libpng requires its error handler not to return, so this jumps back to the setjmp in encodePng,
// which cleans up and throws from C++ code.
[[noreturn]] void pngFailed(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

}  // namespace

std::string encodePng(const PngFile& file) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, nullptr);
    png_infop info = png_create_info_struct(png);
    // Taken from the data, so it holds for any bit depth: 16 bytes in 2 rows give 8 a row. The
    // height must not be 0.
    const std::size_t rowBytes = file.rows.size() / static_cast<std::size_t>(file.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < file.height; ++y)
        rows.push_back(const_cast<png_bytep>(file.rows.data()) + y * rowBytes);
    // The string and the row pointers are built before this point, so a jump back here skips none
    // of their construction and both are destroyed normally by the throw.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the test's PNG could not be written");
    }
    {
        png_set_write_fn(png, &out, appendToString, nullptr);
        png_set_IHDR(png, info, file.width, file.height, file.bitDepth, file.colourType,
                     file.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!file.palette.empty())
            png_set_PLTE(png, info, file.palette.data(), static_cast<int>(file.palette.size()));
        if (!file.paletteAlpha.empty())
            png_set_tRNS(png, info, file.paletteAlpha.data(),
                         static_cast<int>(file.paletteAlpha.size()), nullptr);
        if (file.keyColour) png_set_tRNS(png, info, nullptr, 0, &*file.keyColour);
        png_set_rows(png, info, rows.data());
        // Writes the header, the rows set above and the end of the file in one call.
        png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string encodeRgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    PngFile file;
    file.width = width;
    file.height = height;
    file.rows = rgba;
    return encodePng(file);
}

std::string encodeJpeg(const JpegFile& file) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors);  // exits on an error: a broken test
    jpeg_create_compress(&jpeg);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = static_cast<JDIMENSION>(file.width);
    jpeg.image_height = static_cast<JDIMENSION>(file.height);
    jpeg.input_components = file.components;
    jpeg.in_color_space = file.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Reads the input colour space, so that is set first; it also resets quality and sampling, so
    // the changes to those follow.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, file.quality, TRUE);
    if (file.progressive) jpeg_simple_progression(&jpeg);
    // The defaults give the first component factors of 2 x 2 against 1 x 1 for colour; lowering it
    // to 1 x 1 stores all three at full resolution.
    if (file.components == 3 && !file.subsampled)
        jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
    jpeg_start_compress(&jpeg, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(file.width) * file.components;
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (jpeg.next_scanline < jpeg.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(file.samples.data()) + jpeg.next_scanline * rowBytes;
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    // The buffer and its size are final only after jpeg_finish_compress; libjpeg leaves freeing
    // the memory to the caller.
    std::string out(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return out;
}

}  // namespace mossbrick::testing
