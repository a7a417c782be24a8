/*
 * Writes a PNG picture of each screen in a fixed list into a directory. writeAll first replaces
 * the platform services: the test clock, recording sound doubles, a fake MIDI input, a message box
 * that only logs, and a 1024 x 768 display. It then works from a temporary directory. Each Shot
 * builds its screen, the posted handlers run, and the form is grabbed into a file. Every screen is
 * then unloaded and the display size and working directory are reset, so each shot starts from the
 * same state.
 */
#include "screenshots/screenshots.h"

#include "games/staff_keyboard/form_pp.h"
#include "level_choice/form_choix_pp.h"
#include "platform/forms.h"
#include "platform/services.h"
#include "platform/timer.h"
#include "platform/vb.h"
#include "players/form_joueurs.h"
#include "shell/form_piano.h"
#include "shell/form_propos.h"
#include "shell/form_resolution.h"
#include "support/doubles/fake_midi_input.h"
#include "support/doubles/recording_effect_player.h"
#include "support/doubles/recording_note_synth.h"
#include "support/shot_states/dialog_shots.h"
#include "support/shot_states/nn_shot.h"
#include "support/shot_states/player_shots.h"
#include "support/shot_states/pn_shot.h"
#include "support/shot_states/pp_shot.h"
#include "support/shot_states/score_shot.h"

#include <QDir>
#include <QTemporaryDir>

#include <QCoreApplication>
#include <QPixmap>
#include <QTextStream>

#include <functional>
#include <vector>

namespace screenshots {

namespace {
// One picture: a file name relative to the output directory, and a function that brings up the
// screen and returns it, still loaded, for grabbing.
struct Shot {
    const char* file;
    std::function<platform::Form&()> prepare;
};

// Three passes, so that handlers posted by other handlers also run; the count is fixed rather than
// waiting for the queue to empty.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void unloadAll()
{
    // Unloads the newest form first; the 100-pass guard ends the loop even if the list never
    // empties.
    for (int guard = 0; guard < 100 && !platform::loadedForms().empty(); ++guard)
        platform::unload(*platform::loadedForms().back());
    settle();
}
} // namespace

int writeAll(const QString& outDir)
{
    // Installed before any screen exists, so every timer the screens start runs on the test clock.
    platform::TestClock::install();
    // Pictures only: no sound output is needed.
    platform::RecordingNoteSynth::installFactory();
    platform::services().effectPlayer = [] { return std::make_unique<platform::RecordingEffectPlayer>(); };
    // MIDI devices of a typical machine with a keyboard plugged in; the sequencer is not asked.
    platform::FakeMidiInput::installFactory({QStringLiteral("Midi Through Port-0"),
                                            QStringLiteral("Clavier USB MIDI 1"), QString()});
    // Does nothing, so unloading the last screen between shots does not end the run.
    platform::services().programEnd = [] {};
    // Logs the text to standard error and answers OK, so no screen waits on a real box.
    platform::services().msgBox = [](const QString& text, platform::MsgBoxStyle, const QString&) {
        QTextStream(stderr) << "message: " << text << '\n';
        return platform::kMsgBoxOk;
    };
    // A display wider than the screens, so that the menu keeps its own size.
    platform::services().displaySize = QSize(1024, 768);
    QTemporaryDir work;
    // Files the screens write land in the temporary directory, which is removed when `work` goes
    // out of scope on return.
    QDir::setCurrent(work.path());
    // Reaches the main menu as a user would: on the players screen it clears the password, picks
    // entry 1 and clicks play. The about and nn shots start from here.
    auto menu = []() -> platform::Form& {
        shots::prepareJoueursScreenshot();
        auto& p = platform::form<players::Form_joueurs>();
        p.Text_password_test.setText(QString());
        p.DBCombo1.pick(1);
        p.Label_jouer.click();
        return platform::form<shell::Form_piano>();
    };
    const std::vector<Shot> shots = {
        {"Form_resolution_narrow.png", [] {
             // Only this shot uses a narrow display; the loop puts back 1024 x 768 after every
             // shot.
             platform::services().displaySize = QSize(640, 480);
             // Without std::ref the lambda would return a copy of the form. The explicit Form
             // argument makes it a Form reference, which the std::function accepts.
             return std::ref<platform::Form>(platform::form<shell::Form_resolution>());
         }},
        {"Form_joueurs.png", [] { return std::ref(shots::prepareJoueursScreenshot()); }},
        {"Form_nouveau_joueur.png", [] { return std::ref(shots::prepareNouveauJoueurScreenshot()); }},
        {"Form_password.png", [] { return std::ref(shots::preparePasswordScreenshot()); }},
        {"Form_options.png", [] { return std::ref(shots::prepareOptionsScreenshot()); }},
        {"Form_bulles.png", [] { return std::ref(shots::prepareBullesScreenshot()); }},
        {"Form_piano.png", menu},
        {"Form_propos.png", [menu]() -> platform::Form& {
             menu();
             auto& about = platform::form<shell::Form_propos>();
             about.Command2.click();
             // Shown again after the Command2 click, so that the screen being grabbed is
             // displayed.
             about.Show();
             return about;
         }},
        {"Form_choix_pp.png", [] { return std::ref(shots::prepareLevelChoiceScreenshot(1)); }},
        {"Form_choix_pp2.png", [] { return std::ref(shots::prepareLevelChoiceScreenshot(2)); }},
        {"Form_choix_pp3.png", [] { return std::ref(shots::prepareLevelChoiceScreenshot(3)); }},
        {"Form_choix_pn.png", [] { return std::ref(shots::prepareLevelChoiceScreenshot(4)); }},
        {"Form_choix_nn.png", [] { return std::ref(shots::prepareLevelChoiceScreenshot(5)); }},
        {"Form_choix_nn2.png", [] { return std::ref(shots::prepareLevelChoiceScreenshot(6)); }},
        {"Form_bruitage.png", [] { return std::ref<platform::Form>(shots::prepareBruitageScreenshot()); }},
        {"Form_pp_mid_round.png", [] { return std::ref(shots::preparePpScreenshot()); }},
        {"Form_pn_mid_round.png", [] { return std::ref(shots::preparePnScreenshot(QStringLiteral("francais"))); }},
        {"Form_pn_mid_round_en.png", [] { return std::ref(shots::preparePnScreenshot(QStringLiteral("anglais"))); }},
        {"Form_pn_mid_round_es.png", [] { return std::ref(shots::preparePnScreenshot(QStringLiteral("espagnol"))); }},
        {"Form_nn_nn_one_player.png", [menu]() -> platform::Form& { menu(); return shots::prepareNnScreenshot("nn", false); }},
        {"Form_nn_nn_two_players.png", [menu]() -> platform::Form& { menu(); return shots::prepareNnScreenshot("nn", true); }},
        {"Form_nn_nn2_one_player.png", [menu]() -> platform::Form& { menu(); return shots::prepareNnScreenshot("nn2", false); }},
        {"Form_nn_nn2_two_players.png", [menu]() -> platform::Form& { menu(); return shots::prepareNnScreenshot("nn2", true); }},
        {"Form_pp_midi_port.png", []() -> platform::Form& {
             // "pp" launched with the MIDI instrument chosen: the prompt, the ports and "Ok".
             auto& choice = static_cast<level_choice::Form_choix_pp&>(shots::prepareLevelChoiceScreenshot(1));
             choice.Option5.click();
             // After the click, setValue(true) leaves Option5 set whatever the click did to it.
             choice.Option5.setValue(true);
             choice.Label_jouer.click();
             auto& pp = platform::form<games::staff_keyboard::Form_pp>();
             // Selects the entry at index 1 in the ports list.
             pp.piano.List1.setListIndex(1);
             return pp;
         }},
        {"Form_score.png", [] { return std::ref(shots::prepareScoreScreenshot()); }},
    };
    QTextStream out(stdout);
    int failures = 0;
    for (const Shot& shot : shots) {
        platform::dispatch([&] {
            platform::Form& f = shot.prepare();
            settle();
            // For example, outDir "/tmp/out" and file "Form_joueurs.png" give
            // "/tmp/out/Form_joueurs.png". The path is printed even when saving fails.
            const QString path = outDir + '/' + QLatin1String(shot.file);
            if (!f.grab().save(path))
                ++failures;
            out << path << Qt::endl;
        });
        // The screens are unloaded outside dispatch, once the grab is done.
        unloadAll();
        platform::services().displaySize = QSize(1024, 768);
        // Resets the working directory in case the shot changed it.
        QDir::setCurrent(work.path());
    }
    // 0 only when every picture was saved, otherwise 1, whatever the number of failures.
    return failures == 0 ? 0 : 1;
}

} // namespace screenshots
