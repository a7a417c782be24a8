/*
 * Draws and shows the note on the grand staff. A fixed table of ten naturals gives each of levels
 * 1 to 4 a contiguous slice, and a uniform draw picks one row of it. The picture loads in the
 * current style, with a sad-face twin in the smiley style only. After a right answer both pictures
 * show the empty staff, and a wrong answer may hide the top picture to reveal the sad face. Level
 * draws go through the level's generator button or, above level 4, a dispatched call; the pause
 * timer draws the next note once the pause is over.
 */
#include "games/common/staff_notes.h"

#include "games/common/note_style.h"
#include "games/common/round.h"
#include "media/res_picture.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "platform/vb.h"

#include <algorithm>
#include <iterator>

namespace games::common {

namespace {

// The ten naturals from key 13 to key 27 that levels 1 to 4 draw, in rising pitch.  Level N
// takes 2N + 2 rows around middle C: each level adds one note below and one above.
const NotePicture kStaffNotes[] = {
    {QStringLiteral("13_fa"), 13, QStringLiteral("fa")},    {QStringLiteral("15_sol"), 15, QStringLiteral("sol")},
    {QStringLiteral("17_la"), 17, QStringLiteral("la")},    {QStringLiteral("19_si"), 19, QStringLiteral("si")},
    {QStringLiteral("20_do_s"), 20, QStringLiteral("do")},  {QStringLiteral("20_do_f"), 20, QStringLiteral("do")},
    {QStringLiteral("22_re"), 22, QStringLiteral("re")},    {QStringLiteral("24_mi"), 24, QStringLiteral("mi")},
    {QStringLiteral("25_fa"), 25, QStringLiteral("fa")},    {QStringLiteral("27_sol"), 27, QStringLiteral("sol")},
};
constexpr int kTableLevels = 4;

} // namespace

std::vector<NotePicture> table_du_niveau(int level)
{
    if (level < 1 || level > kTableLevels)
        return {};
    // The slices are centred on middle C. Level 1 starts at index 3 and takes 4 rows (si, do, do,
    // re), level 3 starts at index 1 and takes 8 rows, and level 4 starts at 0 and takes all 10.
    const auto first = std::begin(kStaffNotes) + (kTableLevels - level);
    return std::vector<NotePicture>(first, first + 2 * level + 2);
}

std::optional<DrawnNote> tirer_note_parmi(const std::vector<NotePicture>& notes)
{
    if (notes.empty())
        return std::nullopt;
    const int count = static_cast<int>(notes.size());
    // rnd() times count is truncated to a row index, and the clamp keeps it inside the table at
    // both ends. Example: 0.62 * 6 = 3.72 gives row 3, which is returned as draw 4.
    const int row = std::clamp(static_cast<int>(platform::rnd() * count), 0, count - 1);
    return DrawnNote{notes[static_cast<size_t>(row)], row + 1};
}

std::optional<DrawnNote> tirer_note_du_tableau(int level) { return tirer_note_parmi(table_du_niveau(level)); }

bool afficher_note(platform::PictureBox& Picture_note, platform::PictureBox& Picture_note2, const QString& nb_note,
                   const QString& image)
{
    const QString style = type_de_style(nb_note);
    Picture_note.setPicture(media::loadResourcePicture(style, image));
    // Only the smiley style has sad faces (a malformed "02" draws in bulle, without one).
    if (style != QLatin1String(kNoteStyles[kSmileyStyle - 1]))
        return false;
    // The sad face is the same picture name with "_2" appended, loaded from the same style folder.
    Picture_note2.setPicture(media::loadResourcePicture(style, image + QStringLiteral("_2")));
    return true;
}

void portee_vide(platform::PictureBox& Picture_note, platform::PictureBox& Picture_note2)
{
    for (platform::PictureBox* note : {&Picture_note, &Picture_note2})
        note->setPicture(media::loadResourcePicture(QStringLiteral("divers"), QStringLiteral("portee")));
}

bool montrer_visage_triste(platform::PictureBox& Picture_note, bool hasSadFace)
{
    // Only Picture_note is hidden; Picture_note2, lying beneath it, keeps the sad face that
    // afficher_note loaded.
    if (hasSadFace)
        Picture_note.setVisible(false);
    return hasSadFace;
}

void tirer_note_du_niveau(int level, const std::array<platform::CommandButton*, 4>& generators,
                          const std::function<void(int)>& generator)
{
    // Levels 1 to 4 press their generator button, whose click handler draws the note. Levels 5 to
    // kLastLevel run generator through platform::dispatch instead of calling it at once.
    if (level >= 1 && level <= static_cast<int>(generators.size()))
        generators[static_cast<size_t>(level - 1)]->setValue(true);
    else if (level > static_cast<int>(generators.size()) && level <= kLastLevel)
        platform::dispatch([&generator, level] { generator(level); });
}

void seconde_pause_note(const RoundWidgets& w, platform::PictureBox& Picture_note, const platform::Label& Label_niveau,
                        const std::function<void(int)>& drawNext)
{
    // Until seconde_pause reports the pause over, a tick changes nothing here.
    if (!seconde_pause(w.Label_timer2))
        return;
    Picture_note.setVisible(true);
    const double level = platform::val(Label_niveau.caption());
    // Only a whole number draws: a caption such as "2.5" draws no note, though the pause still
    // stops below.
    if (level == static_cast<int>(level))
        drawNext(static_cast<int>(level));
    // Timer2 is stopped even when no note was drawn, so the pause never repeats on its own.
    w.Timer2.setEnabled(false);
}

} // namespace games::common
