/*
 * Maps the name-to-keyboard questions to note names and checks the answers. Codes 1 to 21 index a
 * three-language name table, and each level turns a draw number into a code: level 1 through a
 * fixed order, levels 2 and 3 by offsets, and the last level directly. A piano key is right when
 * its pitch class holds the asked code. The file also picks a colour for a shown name by searching
 * four lists in order, and a key's marker picture from the game, the level and whether the key is
 * black.
 */
#include "games/name_keyboard/questions.h"

#include "games/common/round.h"
#include "media/piano_keys.h"
#include "platform/vb.h"

#include <array>

namespace games::name_keyboard {

namespace {

// The 21 names by code, in the three languages.
struct Names {
    const char* francais;
    const char* anglais;
    const char* espagnol;
};
// The index is code minus 1. Codes 1 to 7 are the naturals from do, 8 to 14 the sharps and 15 to
// 21 the flats; the offsets of levels 2 and 3 in question() rely on this order.
const std::array<Names, kCodeCount> kNames{{
    {"do", "C", "do"},
    {"ré", "D", "re"},
    {"mi", "E", "mi"},
    {"fa", "F", "fa"},
    {"sol", "G", "sol"},
    {"la", "A", "la"},
    {"si", "B", "si"},
    {"do dièse", "C sharp", "do sostenido"},
    {"ré dièse", "D sharp", "re sostenido"},
    {"mi dièse", "E sharp", "mi sostenido"},
    {"fa dièse", "F sharp", "fa sostenido"},
    {"sol dièse", "G sharp", "sol sostenido"},
    {"la dièse", "A sharp", "la sostenido"},
    {"si dièse", "B sharp", "si sostenido"},
    {"do bémol", "C flat", "do bemol"},
    {"ré bémol", "D flat", "re bemol"},
    {"mi bémol", "E flat", "mi bemol"},
    {"fa bémol", "F flat", "fa bemol"},
    {"sol bémol", "G flat", "sol bemol"},
    {"la bémol", "A flat", "la bemol"},
    {"si bémol", "B flat", "si bemol"},
}};

// Level 1's draw table: draw 1 asks si, 2 do, 3 la, 4 fa, 5 re, 6 mi, 7 sol.
constexpr std::array<int, 7> kLevelOneCodes{7, 1, 6, 4, 2, 3, 5};

// The codes by the pitch class of a key, counted from fa (key 1).
const std::array<std::vector<int>, 12> kCodesFromFa{{
    {4, 10},   // fa, mi sharp
    {11, 19},  // fa sharp, sol flat
    {5},       // sol
    {12, 20},  // sol sharp, la flat
    {6},       // la
    {13, 21},  // la sharp, si flat
    {7, 15},   // si, do flat
    {1, 14},   // do, si sharp
    {8, 16},   // do sharp, re flat
    {2},       // re
    {9, 17},   // re sharp, mi flat
    {3, 18},   // mi, fa flat
}};

// The colour lists, tested in this order.
struct ColourList {
    quint32 colour;
    std::vector<const char*> names;
};
// The search stops at the first list that holds the name. Names compare exactly, accents and case
// included, so "Do" or "re bémol" gets no colour.
const std::array<ColourList, 4> kColours{{
    {kNameBlue, {"si", "mi", "E", "B", "do bémol", "fa bémol", "C flat", "F flat", "do bemol", "fa bemol"}},
    {kNameGreen, {"la", "ré", "re", "fa", "A", "D", "F", "mi dièse", "E sharp", "mi sostenido"}},
    {kNameOrange, {"do", "sol", "C", "G", "si dièse", "B sharp", "si sostenido"}},
    {kNameRed, {"do dièse", "ré bémol", "ré dièse", "mi bémol", "fa dièse", "sol bémol", "sol dièse",
                "la bémol", "la dièse", "si bémol", "C sharp", "D flat", "D sharp", "E flat", "F sharp",
                "G flat", "G sharp", "A flat", "A sharp", "B flat", "do sostenido", "re bemol",
                "re sostenido", "mi bemol", "fa sostenido", "sol bemol", "sol sostenido", "la bemol",
                "la sostenido", "si bemol"}},
}};

// The marker of a white key by its note: do and sol orange, re, fa and la green, mi and si blue.
QString marqueur(const QString& note)
{
    // Any note other than do, sol, mi and si falls to green, an empty name included.
    if (note == QLatin1String("do") || note == QLatin1String("sol"))
        return QStringLiteral("Image_orange");
    if (note == QLatin1String("mi") || note == QLatin1String("si"))
        return QStringLiteral("Image_bleu");
    return QStringLiteral("Image_vert");
}

} // namespace

int nombre_de_tirages(int level)
{
    // Levels 1 to 3 each draw among 7 codes and the last level among all 21. Any other level
    // yields 0, which question() and tirer_question_nn treat as nothing to draw.
    if (level >= 1 && level <= 3)
        return 7;
    if (level == kLastLevel)
        return kCodeCount;
    return 0;
}

QString nom_du_code(int code, const QString& language)
{
    if (code < 1 || code > kCodeCount)
        return {};
    const Names& n = kNames[static_cast<size_t>(code - 1)];
    // The language must be exactly "francais", "anglais" or "espagnol". Any other value gives an
    // empty name, and question() then returns nothing.
    if (language == QLatin1String("francais"))
        return QString::fromUtf8(n.francais);
    if (language == QLatin1String("anglais"))
        return QString::fromUtf8(n.anglais);
    if (language == QLatin1String("espagnol"))
        return QString::fromUtf8(n.espagnol);
    return {};
}

std::optional<Question> question(int level, const QString& language, int draw)
{
    if (draw < 1 || draw > nombre_de_tirages(level))
        return std::nullopt;
    // Examples: level 1, draw 1 gives code 7 (si); level 2, draw 3 gives code 10 (mi dièse); level
    // 3, draw 7 gives code 21 (si bémol). At the last level the code is the draw itself.
    int code = draw;
    switch (level) {
    case 1: code = kLevelOneCodes[static_cast<size_t>(draw - 1)]; break;
    case 2: code = 7 + draw; break;
    case 3: code = 14 + draw; break;
    default: break;
    }
    const QString name = nom_du_code(code, language);
    if (name.isEmpty())
        return std::nullopt;
    return Question{name, code};
}

std::vector<int> codes_de_touche(int key)
{
    if (key < 1 || key > media::kKeyCount)
        return {};
    // The keys repeat every 12 from fa. Key 13 gives (13 - 1) % 12 = 0, so codes 4 and 10 (fa, mi
    // dièse); key 8 gives index 7, so do and si dièse.
    return kCodesFromFa[static_cast<size_t>((key - 1) % 12)];
}

bool touche_juste(int key, const QString& labelNote)
{
    // The code is compared as text with Label_note's caption, which tirer_question_nn writes with
    // str. The enharmonic pairs let either spelling's key be judged right.
    for (int code : codes_de_touche(key))
        if (labelNote == platform::str(code))
            return true;
    return false;
}

std::optional<quint32> couleur_du_nom(const QString& name)
{
    for (const ColourList& list : kColours)
        for (const char* listed : list.names)
            if (name == QString::fromUtf8(listed))
                return list.colour;
    return std::nullopt;
}

std::optional<QString> image_de_touche(const QString& game, const QString& level, int key)
{
    // Markers exist only for game number 1 and keys in range. A level text that niveau_du_texte
    // rejects also gives no marker.
    if (platform::val(game) != 1 || key < 1 || key > media::kKeyCount)
        return std::nullopt;
    const std::optional<int> n = common::niveau_du_texte(level, kLastLevel);
    if (!n)
        return std::nullopt;
    const QString note = media::note_de_touche(key);
    // Black keys show no picture at level 1 and Image_pianon from level 2 on.
    if (media::est_touche_noire(key)) {
        if (*n == 1)
            return std::nullopt;
        return QStringLiteral("Image_pianon");
    }
    const QString marker = marqueur(note);
    // Level 2 marks only fa and do, and level 3 only mi and si, blanking the other white keys with
    // Image_rien. Level 1 and any higher level mark every white key.
    switch (*n) {
    case 2:
        if (note == QLatin1String("fa") || note == QLatin1String("do"))
            return marker;
        return QStringLiteral("Image_rien");
    case 3:
        if (note == QLatin1String("mi") || note == QLatin1String("si"))
            return marker;
        return QStringLiteral("Image_rien");
    default:
        return marker;
    }
}

} // namespace games::name_keyboard
