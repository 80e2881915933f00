/*
 * Looks for a caption by substring and treats the list as a ring, so that passing each hit back as
 * the selection steps through the matches.
 */
#include "import/wizard/RoadListSearch.h"

int FindRoadCaption(const QStringList &captions, int selectedIndex, const QString &text)
{
    if (text.isEmpty() || captions.isEmpty())
        return -1;
    const QString wanted = text.toUpper();
    const int count = int(captions.size());
    const bool selected = selectedIndex >= 0 && selectedIndex < count;
    const int first = selected ? selectedIndex + 1 : 0;
    const int steps = selected ? count - 1 : count;
    for (int step = 0; step < steps; ++step) {
        // With 5 captions and index 3 selected, the four steps visit 4, 0, 1 and 2.
        const int index = (first + step) % count;
        if (captions[index].toUpper().contains(wanted))
            return index;
    }
    return -1;
}
