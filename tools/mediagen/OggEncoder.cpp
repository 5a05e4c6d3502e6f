/*
 * Encodes interleaved float samples into an in-memory Ogg Vorbis stream. It sets up a VBR encoder
 * and puts the three header packets on pages of their own. It then feeds the samples in chunks of
 * 4096 frames, turning finished blocks into packets and packets into pages until input ends. All
 * libvorbis and libogg state is cleared before the bytes are returned.
 */
#include "tools/mediagen/OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace mediagen {
namespace {

void appendPage(Bytes& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

Bytes encodeOgg(const std::vector<float>& interleaved, int channels, int rate, float quality, int serial) {
  // Five floats with two channels are rejected here, because the last frame would be incomplete.
  if (channels < 1 || channels > 2 || interleaved.size() % size_t(channels) != 0) {
    throw std::runtime_error("bad sample layout for Ogg encoding");
  }
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    throw std::runtime_error("Vorbis encoder set-up failed");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  // Adds one fixed tag and no dated fields, so the same input always gives the same bytes.
  vorbis_comment_add_tag(&comment, "ARTIST", "Quillmoth Games");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);
  Bytes out;
  ogg_packet header, commentPacket, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

  const size_t frames = interleaved.size() / size_t(channels);
  const size_t chunk = 4096;
  size_t done = 0;
  bool finished = false;
  while (!finished) {
    // n counts frames, not floats. For example, 10000 frames go in as 4096, 4096 and 1808,
    // followed by one zero-length pass.
    const size_t n = std::min(chunk, frames - done);
    if (n == 0) {
      // Writing zero frames marks the end of input, so the encoder releases its last blocks and
      // flags the final packet as end of stream.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, int(n));
      for (size_t i = 0; i < n; ++i) {
        // libvorbis takes one buffer per channel, so channel c of frame i comes from index (done +
        // i) * channels + c.
        for (int c = 0; c < channels; ++c) buffer[c][i] = interleaved[(done + i) * size_t(channels) + size_t(c)];
      }
      vorbis_analysis_wrote(&dsp, int(n));
      done += n;
    }
    // One submission may finish zero or more blocks, and bitrate management may hold packets back.
    // Each loop drains whatever is ready.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          appendPage(out, page);
          if (ogg_page_eos(&page)) finished = true;
        }
      }
    }
    // After the end-of-input pass everything has been drained, so the loop stops even if no page
    // carried the end-of-stream flag.
    if (n == 0) finished = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace mediagen
