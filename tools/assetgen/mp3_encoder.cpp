// LAME wrapper: constant bit rate, no tag frame, so the file is a plain
// sequence of frames that any decoder (and our own checker) walks easily.
#include "tools/assetgen/mp3_encoder.h"

#include <lame/lame.h>

namespace pc::assetgen {

std::string encodeMp3(const std::vector<int16_t>& pcm, int rate, int kbps) {
    lame_t gf = lame_init();
    if (!gf) return {};
    lame_set_in_samplerate(gf, rate);
    lame_set_out_samplerate(gf, rate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 7);
    lame_set_bWriteVbrTag(gf, 0);
    std::string out;
    if (lame_init_params(gf) < 0) {
        lame_close(gf);
        return {};
    }
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer(gf, const_cast<short*>(pcm.data()), nullptr, int(pcm.size()),
                               buffer.data(), int(buffer.size()));
    if (n >= 0) out.append(reinterpret_cast<char*>(buffer.data()), n);
    int tail = n >= 0 ? lame_encode_flush(gf, buffer.data(), int(buffer.size())) : -1;
    if (tail >= 0) out.append(reinterpret_cast<char*>(buffer.data()), tail);
    lame_close(gf);
    return n < 0 || tail < 0 ? std::string() : out;
}

}  // namespace pc::assetgen
