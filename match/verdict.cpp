/*
 * Builds the sentences that tell how near a card's colour comes, and rounds distances to the one
 * decimal the reader sees before comparing them.
 */
#include "match/verdict.h"

#include <cmath>
#include <cstdio>

#include "match/closeness.h"

namespace velquor {

namespace {

double shown(double delta_e) { return std::round(delta_e * 10) / 10; }

}  // namespace

std::string closer_elsewhere_text(const std::string& card, const std::string& name,
                                  double delta_e) {
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", shown(delta_e));
    return card + "的「" + name + "」更近：ΔE " + figure;
}

bool worth_saying(double elsewhere, double here) {
    // Tenths are inexact in binary: 2.3 - 1.3 comes out just below 1, and the small allowance
    // still counts it as a full step.
    return shown(here) - shown(elsewhere) >= 1.0 - 1e-9;
}

std::string verdict_text(const std::string& nearest_name, double delta_e) {
    const double shown = std::round(delta_e * 10) / 10;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.1f", shown);
    const std::string word(closeness_word(delta_e));
    // 4.94 shows as 4.9 and is said here; 4.96 shows as 5.0 and takes the sentence below.
    if (shown < 5) return "最接近：" + nearest_name + " · ΔE " + figure + " · " + word;
    return "此色卡中没有相近的颜色：最接近的" + nearest_name + "也有 ΔE " + figure + "（" + word +
           "）";
}

}  // namespace velquor
