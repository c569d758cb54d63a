#pragma once

#include <vector>

// The static text that labels a field, for the keyboard's mnemonics and for
// screen readers: the nearest one standing just above the field from the
// same left edge, else the nearest one before it on its line. Rectangles in
// any one unit; the answer is an index into `texts`, or -1 for none.
struct ControlBox
{
    int x, y, cx, cy;
};
int LabelOf(const std::vector<ControlBox>& texts, const ControlBox& field);
