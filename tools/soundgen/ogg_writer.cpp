/*
 * Encodes a stereo signal with libvorbis and writes the resulting Ogg pages to a file as they
 * fill. Samples go through analysis into blocks, blocks into packets and packets into pages, and
 * the loop runs until the page marked as the last has been written.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <fstream>

namespace soundgen {

bool writeOgg(const std::string& path, const Stereo& music, float quality) {
    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // A refused rate or quality ends here, where only `info` needs clearing.
    if (vorbis_encode_init_vbr(&info, 2, kRate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "mossbrick soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4D6F7373);
    auto writePage = [&](const ogg_page& page) {
        file.write(reinterpret_cast<const char*>(page.header), page.header_len);
        file.write(reinterpret_cast<const char*>(page.body), page.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // A Vorbis stream opens with these three packets in this order; flushing them makes the audio
    // start on a fresh page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) writePage(page);

    // The left side sets the length, so the right one must be at least as long.
    const std::size_t frames = music.left.size();
    const std::size_t chunk = 4096;
    bool ended = false;
    for (std::size_t at = 0; !ended;) {
        // 10000 frames go in as 4096, 4096 and 1808; the next n is 0, which tells the encoder to
        // finish.
        const std::size_t n = std::min(chunk, frames - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (std::size_t i = 0; i < n; ++i) {
                buffer[0][i] = music.left[at + i];
                buffer[1][i] = music.right[at + i];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // With no packet passed here, the packets are fetched through the bitrate calls below.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    writePage(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
    }
    // Cleared in reverse order of setup; `info` goes last because the encoder state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return static_cast<bool>(file);
}

}  // namespace soundgen
