/*
 * Answers what a level of the staff-to-keyboard games holds, from fixed tables. The keys come from
 * the white-key sets (levels 1 to 7) or the key ranges (from level 8). The names come from the
 * hint table, and the pictures follow each name. tirer_note chains these: it draws a place among
 * the level's keys, then a name of that key, then a picture of that name. image_de_touche reads
 * the same tables to pick the image painted on a key, by game number and language.
 */
#include "games/staff_keyboard/levels.h"

#include "games/common/round.h"
#include "media/piano_keys.h"
#include "platform/vb.h"

#include <algorithm>

namespace games::staff_keyboard {

using media::est_touche_noire;
using media::note_de_touche;

namespace {

// The white keys each level from 1 to 7 covers: every level adds the next white key below
// and above the previous set.
const std::vector<int> kWhiteSets[7] = {
    {19, 20, 22},
    {17, 19, 20, 22, 24},
    {15, 17, 19, 20, 22, 24, 25},
    {13, 15, 17, 19, 20, 22, 24, 25, 27},
    {12, 13, 15, 17, 19, 20, 22, 24, 25, 27, 29},
    {10, 12, 13, 15, 17, 19, 20, 22, 24, 25, 27, 29, 31},
    {8, 10, 12, 13, 15, 17, 19, 20, 22, 24, 25, 27, 29, 31, 32},
};

// The key ranges of levels 8 to 14.
const std::pair<int, int> kRanges[7] = {{8, 32}, {8, 32}, {8, 32}, {7, 34}, {5, 36}, {3, 37}, {1, 39}};

// Maps a flat black-key name to the sharp name of the same key, "mib" to "red" for example; any
// text other than the four listed flats returns "lad".
QString diese_du_bemol(const QString& flat)
{
    if (flat == QLatin1String("reb"))
        return QStringLiteral("dod");
    if (flat == QLatin1String("mib"))
        return QStringLiteral("red");
    if (flat == QLatin1String("solb"))
        return QStringLiteral("fad");
    if (flat == QLatin1String("lab"))
        return QStringLiteral("sold");
    return QStringLiteral("lad");  // sib
}

QString deux_chiffres(int key)
{
    // Pads the key to two digits, so key 7 gives "07" and key 20 gives "20", which matches the
    // "NN_name" picture names built in images_du_nom.
    return QStringLiteral("%1").arg(key, 2, 10, QLatin1Char('0'));
}

// A place from 0 to count - 1, drawn from the random generator.
int tirer_place(int count)
{
    // For count 5 and a generator value of 0.73, d is 3; the clamp holds d between 0 and count - 1
    // even if the product reaches count.
    const int d = static_cast<int>(platform::rnd() * count);
    return std::clamp(d, 0, count - 1);
}

// One of the texts, drawn when there are several (a single one takes no draw).
QString tirer_texte(const std::vector<QString>& texts)
{
    // A single text returns without calling the generator, so the draws that follow see the same
    // random sequence as before.
    if (texts.size() <= 1)
        return texts.front();
    return texts[static_cast<size_t>(tirer_place(static_cast<int>(texts.size())))];
}

// The hint of a key on the white keys of levels 1 to 7 / at 8 / at 9 / from 10: the name of
// its French picture, "rien" for a blanked key, empty when not set.
struct HintRow {
    // The note name as note_de_touche gives it; the row lookup matches on it.
    const char* note;
    // The four columns are indexed by colonne_d_indice: levels 1 to 7, level 8, level 9, and level
    // 10 up.
    const char* marker[4];
    const char* name[4];
};
// Black-key rows have empty column 0, because levels 1 to 7 cover white keys only; an empty hint
// makes image_de_touche return nothing.
const HintRow kHints[] = {
    {"do", {"orange", "orange", "rien", "orange"}, {"do", "sid", "rien", "sid"}},
    {"re", {"vert", "rien", "rien", "vert"}, {"re", "rien", "rien", "re"}},
    {"mi", {"bleu", "rien", "bleu", "bleu"}, {"mi", "rien", "fab", "fab"}},
    {"fa", {"vert", "vert", "rien", "vert"}, {"fa", "mid", "rien", "mid"}},
    {"sol", {"orange", "rien", "rien", "orange"}, {"sol", "rien", "rien", "sol"}},
    {"la", {"vert", "rien", "rien", "vert"}, {"la", "rien", "rien", "la"}},
    {"si", {"bleu", "rien", "bleu", "bleu"}, {"si", "rien", "dob", "dob"}},
    {"reb", {"", "pianon", "pianon", "pianon"}, {"", "dod", "dod", "dod"}},
    {"mib", {"", "pianon", "pianon", "pianon"}, {"", "red", "red", "red"}},
    {"solb", {"", "pianon", "pianon", "pianon"}, {"", "fad", "fad", "fad"}},
    {"lab", {"", "pianon", "pianon", "pianon"}, {"", "sold", "sold", "sold"}},
    {"sib", {"", "pianon", "pianon", "pianon"}, {"", "lad", "lad", "lad"}},
};

int colonne_d_indice(int level)
{
    // Level 3 gives column 0, level 8 column 1, level 9 column 2, and level 12 column 3.
    if (level <= 7)
        return 0;
    if (level == 8)
        return 1;
    if (level == 9)
        return 2;
    return 3;
}

const HintRow& ligne_d_indice(int key)
{
    const QString note = note_de_touche(key);
    for (const HintRow& row : kHints)
        if (note == QLatin1String(row.note))
            return row;
    // A note found in no row falls back to the "do" row.
    return kHints[0];
}

} // namespace

std::vector<int> touches_du_niveau(int level)
{
    // Level 3 returns kWhiteSets[2], the seven keys 15 to 25.
    if (level >= 1 && level <= 7)
        return kWhiteSets[level - 1];
    if (level >= 8 && level <= kLastLevel) {
        std::vector<int> keys;
        // Level 11 reads the range {7, 34} and yields the 28 keys from 7 to 34.
        for (int k = kRanges[level - 8].first; k <= kRanges[level - 8].second; ++k)
            keys.push_back(k);
        return keys;
    }
    // Any other level yields no keys, so tirer_note returns nothing for it.
    return {};
}

std::vector<QString> noms_de_touche(int key, int level)
{
    const QString note = note_de_touche(key);
    const bool black = est_touche_noire(key);
    // Levels 5 to 7 hold white keys only, so each key has just its natural name.
    if (level >= 5 && level <= 7)
        return {note};
    if (level == 8 || level == 9) {
        // The level's own name where its hint shows one, the natural name elsewhere.
        const QString hint = QString::fromLatin1(ligne_d_indice(key).name[colonne_d_indice(level)]);
        // A black key takes its sharp name at level 8 ("mib" becomes "red") and keeps its flat
        // name at level 9.
        if (black)
            return {level == 8 ? diese_du_bemol(note) : note};
        // A key whose note is "re" reads "rien" in column 1, so at level 8 it keeps "re", while
        // "do" turns into "sid". Key 8 at level 8 is held to its natural name, matching the "rien"
        // image that image_de_touche forces on it.
        if (hint == QLatin1String("rien") || (level == 8 && key == 8))
            return {note};
        return {hint};
    }
    if (level >= 10 && level <= kLastLevel) {
        if (black)
            return {diese_du_bemol(note), note};
        // From level 10, "do" gives {"do", "sid"}, while "re" has "re" in column 3 and stays the
        // single name {"re"}.
        const QString other = QString::fromLatin1(ligne_d_indice(key).name[3]);
        // Key 1 has no E sharp picture: it would stand below the bass staff's ledger lines.
        if (other == note || key == 1)
            return {note};
        return {note, other};
    }
    return {};
}

std::vector<QString> images_du_nom(int key, const QString& name)
{
    // Key 20 named "do" builds "20_do", which stands only as the "_s" and "_f" pictures;
    // tirer_texte then draws one of them.
    const QString base = deux_chiffres(key) + QLatin1Char('_') + name;
    if (base == QLatin1String("20_do"))
        return {base + QStringLiteral("_s"), base + QStringLiteral("_f")};
    if (base == QLatin1String("19_dob") || base == QLatin1String("21_reb") || base == QLatin1String("22_re"))
        return {base, base + QStringLiteral("_f")};
    if (base == QLatin1String("21_dod"))
        return {base, base + QStringLiteral("_s")};
    return {base};
}

std::optional<DrawnNote> tirer_note(int level)
{
    if (level >= 1 && level <= 4)
        return common::tirer_note_du_tableau(level);
    const std::vector<int> keys = touches_du_niveau(level);
    if (keys.empty())
        return std::nullopt;
    // The place is drawn first, and its 1-based value becomes draw; the name and picture cost a
    // draw each only when there is more than one.
    const int place = tirer_place(static_cast<int>(keys.size()));
    const int key = keys[static_cast<size_t>(place)];
    const QString name = tirer_texte(noms_de_touche(key, level));
    const QString picture = tirer_texte(images_du_nom(key, name));
    return DrawnNote{{picture, key, name}, place + 1};
}

std::optional<QString> image_de_touche(const QString& game, const QString& language, const QString& levelText,
                                       int key)
{
    const std::optional<int> level = niveau_du_texte(levelText);
    // Keys run from 1 to kKeyCount - 1 here, so the key numbered kKeyCount never gets a picture
    // from this function.
    if (!level || key < 1 || key >= media::kKeyCount)
        return std::nullopt;
    // The first game paints coloured markers whatever the language; the second game paints names,
    // and only in French, English or Spanish.
    const bool markers = game == platform::str(common::kFirstGame);
    const bool french = language == QLatin1String("francais");
    const bool english = language == QLatin1String("anglais");
    const bool spanish = language == QLatin1String("espagnol");
    if (!markers && !(game == platform::str(common::kSecondGame) && (french || english || spanish)))
        return std::nullopt;

    std::vector<int> keys = touches_du_niveau(*level);
    // The English names of level 5 reach one white key further up.
    if (!markers && english && *level == 5)
        keys.push_back(31);
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        return std::nullopt;

    // Level 9 and key 14 with note "mi" reads column 2: the marker "bleu" in the first game, the
    // name "fab" in the second.
    const int column = colonne_d_indice(*level);
    const HintRow& row = ligne_d_indice(key);
    QString hint = QString::fromLatin1(markers ? row.marker[column] : row.name[column]);
    if (*level == 8 && key == 8)
        hint = QStringLiteral("rien");
    // An empty hint, a black key at levels 1 to 7 for example, leaves the key's picture unchanged.
    if (hint.isEmpty())
        return std::nullopt;
    // Markers and "rien" never take a language suffix. In English, level 10 on a "mi" key gives
    // "Image_fab_us"; Spanish adds "_es" only to "re" and "red".
    if (hint == QLatin1String("rien") || markers)
        return QStringLiteral("Image_") + hint;
    if (english)
        return QStringLiteral("Image_") + hint + QStringLiteral("_us");
    if (spanish && (hint == QLatin1String("re") || hint == QLatin1String("red")))
        return QStringLiteral("Image_") + hint + QStringLiteral("_es");
    return QStringLiteral("Image_") + hint;
}

} // namespace games::staff_keyboard
