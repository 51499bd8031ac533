// How far apart two colours are for a reader: the WCAG 2.1 contrast ratio
// of their relative luminances, and the colours as the three common
// colour-vision deficiencies see them (full protanopia, deuteranopia and
// tritanopia, by the simulation matrices of Machado, Oliveira and Fernandes,
// 2009, applied in linear light). Colours are 0xRRGGBB.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace korvane::colour_vision {

enum class Deficiency { none, protanopia, deuteranopia, tritanopia };
inline constexpr Deficiency all[] = {Deficiency::none, Deficiency::protanopia,
                                     Deficiency::deuteranopia, Deficiency::tritanopia};

inline const char* name(Deficiency d) {
    switch (d) {
        case Deficiency::protanopia:
            return "protanopia";
        case Deficiency::deuteranopia:
            return "deuteranopia";
        case Deficiency::tritanopia:
            return "tritanopia";
        case Deficiency::none:
            break;
    }
    return "normal vision";
}

inline double to_linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline int from_linear(double v) {
    v = std::clamp(v, 0.0, 1.0);
    const double c = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(c * 255));
}

inline std::array<double, 3> linear(std::uint32_t rgb) {
    return {to_linear(static_cast<int>(rgb >> 16 & 0xFF)),
            to_linear(static_cast<int>(rgb >> 8 & 0xFF)), to_linear(static_cast<int>(rgb & 0xFF))};
}

inline double luminance(std::uint32_t rgb) {
    const std::array<double, 3> c = linear(rgb);
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// WCAG 2.1: (L1 + 0.05) / (L2 + 0.05), the lighter over the darker; 1 to 21.
inline double contrast_ratio(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline std::uint32_t seen(std::uint32_t rgb, Deficiency d) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    static constexpr Matrix protan = {{{0.152286, 1.052583, -0.204868},
                                       {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix deutan = {{{0.367322, 0.860646, -0.227968},
                                       {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}}};
    static constexpr Matrix tritan = {{{1.255528, -0.076749, -0.178779},
                                       {-0.078411, 0.930809, 0.147602},
                                       {0.004733, 0.691367, 0.303900}}};
    const Matrix* m = d == Deficiency::protanopia     ? &protan
                      : d == Deficiency::deuteranopia ? &deutan
                      : d == Deficiency::tritanopia   ? &tritan
                                                      : nullptr;
    if (!m) return rgb;
    const std::array<double, 3> c = linear(rgb);
    std::uint32_t out = 0;
    for (const auto& row : *m) {
        out = out << 8 | static_cast<std::uint32_t>(
                             from_linear(row[0] * c[0] + row[1] * c[1] + row[2] * c[2]));
    }
    return out;
}

// The plain distance of two colours in sRGB, 0 to 441.
inline double distance(std::uint32_t a, std::uint32_t b) {
    double sum = 0;
    for (int shift : {16, 8, 0}) {
        const double d =
            static_cast<double>(a >> shift & 0xFF) - static_cast<double>(b >> shift & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

}  // namespace korvane::colour_vision
