#include "archive/jpeg_picture.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

namespace mossbrick {
namespace {

struct ErrorJump {
    jpeg_error_mgr manager;  // first, so that libjpeg's pointer to it is ours
    std::jmp_buf back;
};

// libjpeg's own handler prints the message and exits the program; this one
// only leaves through the jump buffer that readJpeg set.
[[noreturn]] void leaveOnError(j_common_ptr jpeg) {
    std::longjmp(reinterpret_cast<ErrorJump*>(jpeg->err)->back, 1);
}
// A warning (level -1) is damage that libjpeg would paper over: a file cut
// short, corrupt data, a missing end marker. Such a picture is refused
// rather than shown with grey or broken blocks. Trace messages are ignored.
void leaveOnWarning(j_common_ptr jpeg, int level) {
    if (level < 0) leaveOnError(jpeg);
}
void printNothing(j_common_ptr) {}

// The settings of SDL2_image's JPEG reader, whose pictures the game was
// drawn with: libjpeg's accurate integer DCT and its smooth ("fancy")
// upsampling of the halved colour channels; the fast DCT or plain
// upsampling give other bytes in nearly every JPEG of the archive. Grey
// pictures become R = G = B.
// libjpeg may jump out of this function at any call, so it keeps nothing
// that has a destructor.
void decodeRows(jpeg_decompress_struct& jpeg, std::string_view bytes, RgbaPicture& picture) {
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&jpeg, TRUE);
    jpeg.out_color_space = JCS_EXT_RGBA;
    jpeg.dct_method = JDCT_ISLOW;
    jpeg.do_fancy_upsampling = TRUE;
    jpeg_start_decompress(&jpeg);
    if (jpeg.output_components != 4) leaveOnError(reinterpret_cast<j_common_ptr>(&jpeg));
    const std::size_t rowBytes = static_cast<std::size_t>(jpeg.output_width) * 4;
    picture.width = static_cast<int>(jpeg.output_width);
    picture.height = static_cast<int>(jpeg.output_height);
    picture.rgba.resize(rowBytes * jpeg.output_height);
    while (jpeg.output_scanline < jpeg.output_height) {
        JSAMPROW row = picture.rgba.data() + jpeg.output_scanline * rowBytes;
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
}

// Holds the jump buffer libjpeg's errors come back to.
bool readJpeg(jpeg_decompress_struct& jpeg, ErrorJump& errors, std::string_view bytes,
              RgbaPicture& picture) {
    if (setjmp(errors.back)) return false;
    decodeRows(jpeg, bytes, picture);
    return true;
}

}  // namespace

std::optional<RgbaPicture> decodeJpeg(std::string_view bytes) {
    ErrorJump errors;
    // Zeroed, so that destroying it is safe however early an error came.
    jpeg_decompress_struct jpeg{};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveOnError;
    errors.manager.emit_message = leaveOnWarning;
    errors.manager.output_message = printNothing;
    RgbaPicture picture;
    const bool read = readJpeg(jpeg, errors, bytes, picture);
    // Also after an error: it frees what libjpeg allocated, and does
    // nothing when creating the decompressor failed.
    jpeg_destroy_decompress(&jpeg);
    if (!read) return std::nullopt;
    return picture;
}

}  // namespace mossbrick
