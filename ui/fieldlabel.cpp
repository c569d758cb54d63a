/*
 * Finds a field's label by measuring the gap to each text that ends above it on the same left edge
 * or before it on its line.
 */
#include "ui/fieldlabel.h"

int LabelOf(const std::vector<ControlBox>& texts, const ControlBox& field)
{
    int best = -1;
    int bestGap = 0;
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        const ControlBox& text = texts[static_cast<std::size_t>(i)];
        const bool above = text.x == field.x && text.y + text.cy <= field.y;
        const bool before = text.x + text.cx <= field.x && text.y < field.y + field.cy &&
                            field.y < text.y + text.cy;
        const int gap = above ? field.y - (text.y + text.cy) : field.x - (text.x + text.cx);
        // Of two equal gaps the earlier text wins.
        if ((above || before) && (best < 0 || gap < bestGap)) {
            best = i;
            bestGap = gap;
        }
    }
    return best;
}
