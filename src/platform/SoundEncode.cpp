// Ogg Vorbis encoding through libvorbisenc: how our own sounds and music are made.
#include <vorbis/vorbisenc.h>

#include <cstring>

#include "platform/Audio.h"

namespace kv {

namespace {

// A page only points into the ogg stream's own buffers, so its header and body are copied out
// before the next call on that stream.
void Append(std::vector<uint8_t>& out, const ogg_page& pg) {
  out.insert(out.end(), pg.header, pg.header + pg.header_len);
  out.insert(out.end(), pg.body, pg.body + pg.body_len);
}

}  // namespace

// Samples are interleaved and frames counts them per channel, so samples must hold frames *
// channels values. Bad arguments, or settings the encoder refuses, give an empty result.
std::vector<uint8_t> EncodeOggVorbis(const int16_t* samples, int64_t frames, int channels, int rate,
                                     float quality) {
  std::vector<uint8_t> out;
  if (!samples || frames <= 0 || channels < 1 || channels > 2 || rate <= 0) return out;

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "Kickvale 5 media tools");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial number, so the same samples always give the same file.
  ogg_stream_init(&os, 0x4B56);

  ogg_packet hdr, hdrcomm, hdrcode;
  vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrcomm, &hdrcode);
  ogg_stream_packetin(&os, &hdr);
  ogg_stream_packetin(&os, &hdrcomm);
  ogg_stream_packetin(&os, &hdrcode);
  // Flushing closes even a part-filled page, so the first audio packet begins on a fresh page, as
  // Vorbis requires.
  ogg_page pg;
  while (ogg_stream_flush(&os, &pg) != 0) Append(out, pg);

  const int64_t block = 1024;
  int64_t done = 0;
  bool eos = false;
  while (!eos) {
    // 2500 frames go in as 1024, 1024 and 452; the next pass finds n at 0 and signals the end.
    int64_t n = frames - done < block ? frames - done : block;
    if (n > 0) {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (int64_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buf[c][i] = samples[(done + i) * channels + c] / 32768.0f;
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      // Only this makes the encoder mark its last packet, whose page sets eos; without it the
      // outer loop would not finish.
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    }
    // One write may complete no block or several, so each stage is drained before more samples go
    // in.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &pg) != 0) {
          Append(out, pg);
          if (ogg_page_eos(&pg)) eos = true;
        }
      }
    }
  }

  // The info goes last, because the analysis state still refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace kv
