/*
 * Builds the "pp" high-score table from nothing in a temporary folder by submitting entries one by
 * one through fresh Form_score instances, then submits the player's own entry and returns that
 * form shown.
 */
#include "support/shot_states/score_shot.h"

#include "platform/resources.h"
#include "platform/services.h"
#include "players/form_options.h"
#include "players/form_score.h"

#include <QFile>
#include <QTemporaryDir>

namespace shots {

platform::Form& prepareScoreScreenshot()
{
    // The score files of the shot go to a folder of their own, not beside the tool.
    static QTemporaryDir folder;
    // programFolder points at the folder for the rest of the program, so the score file is written
    // there.
    platform::services().programFolder = folder.path();
    // Removing the file makes a second call start again from an empty table.
    QFile::remove(folder.filePath(QStringLiteral("Scores_pp.tvo")));
    platform::form<players::Form_options>().Label_jeu.setCaption(QStringLiteral("pp"));
    // Ten entries, one with a long name and "Lucas" twice.
    const std::pair<const char*, const char*> entries[] = {
        {"Zoé", "412"},   {"Lucas", "385"},  {"Maximilien-Alexandre", "370"}, {"Léa", "352"},
        {"Inès", "340"},  {"Hugo", "318"},   {"Chloé", "297"},               {"Noé", "265"},
        {"Emma", "240"},  {"Lucas", "185"},
    };
    for (const auto& [name, score] : entries) {
        // Each entry uses a freshly loaded form; Command1 submits it.
        platform::unload<players::Form_score>();
        players::Form_score& f = platform::form<players::Form_score>();
        f.txtName.setText(QString::fromUtf8(name));
        f.txtScore.setText(QString::fromUtf8(score));
        f.Command1.click();
    }
    // The player's new entry, selected.
    players::Form_score& f = platform::form<players::Form_score>();
    // The form is unloaded once more, so the player's entry goes through a fresh instance.
    platform::unload(f);
    players::Form_score& shown = platform::form<players::Form_score>();
    shown.txtName.setText(QStringLiteral("Léa"));
    shown.txtScore.setText(QStringLiteral("301"));
    shown.Command1.click();
    shown.Show();
    return shown;
}

} // namespace shots
