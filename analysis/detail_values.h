// What a target detail window shows for the record on the plot: its colour, velocity triangle and values.
#pragma once

#include "analysis/log_reader.h"
#include "common/vektor.h"
#include "platform/rgb.h"

#include <string>

namespace tsr {

/// The window colour of target k (1..5): its colour with 0 components as 180 and the others as 200.
Rgb detailWindowColour(int k);

/// The title "Цель №k" (Windows-1251).
std::string detailTitle(int k);

/// The six value texts of target k in record r (Windows-1251), each number right-aligned with one
/// decimal in a field of five (courses, bearings) or four (speeds, distances), not trimmed.
struct DetailTexts {
    std::string lblK, lblV, lblP, lblD, lblOK, lblOV;
};
DetailTexts detailTexts(const ManoeuvreSample& r, int k);

/// The velocity triangle of target k in record r at 6 px per knot from (130, 130), drawn to sink with
/// thickened tips, pen 2: own vector (black), target vector (target colour), relative vector from
/// the own vector's end (white).
void detailVectors(const ManoeuvreSample& r, int k, LineSink* sink);

/// Target number of a clicked control: the value of the name's last character, 0 when not 1..5.
int targetOfControlName(const std::string& controlName);

} // namespace tsr
