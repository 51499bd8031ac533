// Encoding images for the kitty graphics protocol.
#include "kitty.h"

#include <zlib.h>

#include <vector>

namespace korvane::term {

namespace {

// A multiple of four, so a cut between commands never splits a base64 group.
constexpr std::size_t chunk = 4096;  // base64 bytes in one command

// Three bytes become four digits; a short last group is padded with '=', so the single byte 0x4D
// gives "TQ==".
std::string base64(const unsigned char* data, std::size_t size) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (std::size_t i = 0; i < size; i += 3) {
        unsigned v = static_cast<unsigned>(data[i]) << 16;
        if (i + 1 < size) v |= static_cast<unsigned>(data[i + 1]) << 8;
        if (i + 2 < size) v |= data[i + 2];
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < size ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < size ? digits[v & 63] : '=';
    }
    return out;
}

}  // namespace

std::string kitty_payload(const RgbImage& image) {
    uLongf packed_size = compressBound(static_cast<uLong>(image.rgb.size()));
    std::vector<unsigned char> packed(packed_size);
    // Going in, packed_size is the buffer's worst-case capacity; zlib overwrites it with the
    // length written, so only that much is encoded.
    compress2(packed.data(), &packed_size, image.rgb.data(), static_cast<uLong>(image.rgb.size()),
              6);
    return base64(packed.data(), packed_size);
}

std::string kitty_command(const std::string& payload, int width, int height, int columns, int rows,
                          unsigned id) {
    std::string out;
    // 10000 characters go out as 4096, 4096 and 1808, with m=1, m=1 and m=0; `at == 0` lets an
    // empty payload still yield one command.
    for (std::size_t at = 0; at < payload.size() || at == 0; at += chunk) {
        const bool last = at + chunk >= payload.size();
        out += "\x1b_G";
        if (at == 0) {
            // Only the first command describes the image. q=2 silences the terminal's answers,
            // which would otherwise arrive among the input bytes.
            out += "a=T,f=24,o=z,q=2,C=1,i=" + std::to_string(id) + ",s=" + std::to_string(width) +
                   ",v=" + std::to_string(height) + ",c=" + std::to_string(columns) +
                   ",r=" + std::to_string(rows) + ",";
        }
        out += last ? "m=0;" : "m=1;";
        out += payload.substr(at, chunk);
        out += "\x1b\\";
        if (payload.empty()) break;
    }
    return out;
}

}  // namespace korvane::term
