// Recorded games as links: base64url and raw deflate, both ways.
#include "record/link.h"

#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "record/script.h"

namespace korvane::recording {
namespace {

// Turns a script into a link and back. Going out, the script is deflated without a header, written
// as base64url and put behind the mark on the page's address. Coming in, the text after the first
// mark is decoded, inflated under the script size limit and handed on to be parsed as a recording.
// A source that is no link, or that names an existing file, is read from disk instead. The two
// directions share only the mark and the alphabet, so changing either breaks links already made.
constexpr std::string_view mark = "#replay=";
constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The bytes of base64url `text` (no padding); nullopt when it is none.
std::optional<std::string> from_base64url(std::string_view text) {
    // Indexed by unsigned byte, so characters above 127 stay in range; -1 marks those outside the
    // alphabet.
    std::array<int, 256> value{};
    value.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        value[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    }
    // Four characters make three bytes; one left over makes none.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Old bits are never cleared: only the low `count` bits still matter, and the rest shift
        // out at the top. "TWE" (19, 22, 4) gives "Ma" and leaves two bits, which are dropped.
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return bytes;
}

std::string to_base64url(std::string_view bytes) {
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            text += alphabet[(bits >> count) & 0x3F];
        }
    }
    // Two or four bits may remain, filled up with zeros on the right: "M" (0x4D) gives 19, then
    // the bits 01 become 010000, 16, so "TQ".
    if (count > 0) text += alphabet[(bits << (6 - count)) & 0x3F];
    return text;
}

}  // namespace

bool is_game_link(std::string_view text) {
    const std::size_t at = text.find(mark);
    if (at == std::string_view::npos) return false;
    if (at == 0) return true;  // the fragment alone
    // An address: a scheme (a letter, then letters, digits, "+", "-" or ".")
    // and a colon before the fragment. One letter is a drive (C:), no scheme.
    const std::size_t colon = text.find(':');
    // The colon must come before the mark, so a colon that appears only inside the fragment makes
    // no scheme.
    if (colon == std::string_view::npos || colon < 2 || colon > at) return false;
    const auto in_scheme = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    return std::isalpha(static_cast<unsigned char>(text[0])) &&
           std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), in_scheme);
}

std::optional<std::string> script_of_link(std::string_view link, std::string& error) {
    const std::size_t at = link.find(mark);
    if (at == std::string_view::npos) {
        error = "it is no link to a recorded game (no #replay=)";
        return std::nullopt;
    }
    const std::optional<std::string> packed = from_base64url(link.substr(at + mark.size()));
    if (!packed || packed->empty()) {
        error = "the link is damaged: its recording is not base64url";
        return std::nullopt;
    }
    z_stream z{};
    // Negative window bits mean raw deflate, with no zlib header or checksum; link_of_script must
    // pass the same.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        error = "the link cannot be read: no memory";
        return std::nullopt;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed->data()));
    z.avail_in = static_cast<uInt>(packed->size());
    std::string script;
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        // Checked after each block, so a small link that unpacks to something huge is stopped at
        // most 16384 bytes past the limit.
        script.append(buffer, sizeof buffer - z.avail_out);
        // A recording holds a script at most: more is no game of ours.
        if (script.size() > max_script_bytes) {
            inflateEnd(&z);
            error = "the link holds more than a recording may (" +
                    std::to_string(max_script_bytes) + " bytes)";
            return std::nullopt;
        }
        if (status == Z_BUF_ERROR && z.avail_in == 0) break;  // the stream stops short
    }
    // The stream must end exactly where the data does; bytes left after its end are refused too.
    const bool whole = status == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) {
        if (status == Z_STREAM_END) {
            error = "the link is damaged: it goes on past its recording";
        } else if (status == Z_BUF_ERROR) {
            error = "the link is cut short: its recording stops part-way";
        } else {
            error = "the link is damaged: its recording does not unpack";
        }
        return std::nullopt;
    }
    return script;
}

std::string link_of_script(std::string_view script, std::string_view page) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so a single Z_FINISH call has room for everything;
    // total_out then trims the string.
    std::string packed(deflateBound(&z, static_cast<uLong>(script.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(script.data()));
    z.avail_in = static_cast<uInt>(script.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return std::string(page) + std::string(mark) + to_base64url(packed);
}

Recording read_source(const std::string& source, Reading what) {
    // The file check comes second, so an existing file whose name looks like a link is still read
    // as a file.
    if (!is_game_link(source) || access(source.c_str(), F_OK) == 0) return read_file(source, what);
    std::string error;
    std::optional<std::string> text = script_of_link(source, error);
    if (!text) {
        Recording refused;
        refused.name = "the link";
        // Setting the script's error is what makes ok() false for the caller; the text stays
        // empty.
        refused.script.error = "the link cannot be replayed: " + error;
        return refused;
    }
    return read_text(std::move(*text), "the link", Reading::recording);
}

}  // namespace korvane::recording
