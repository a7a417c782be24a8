/*
 * Carries the shared round logic over a RoundWidgets bundle. Every number lives in label text, is
 * read with val and is written with str. A round runs commencer_compte_a_rebours, then
 * seconde_compte_a_rebours on each countdown tick until the start values are set, then
 * seconde_horloge on each clock tick. Answers pass reponse_jugee and then go to bonne_reponse or
 * mauvaise_reponse. The pause counter in Label_timer2 is armed by armer_pause and run down by
 * seconde_pause, and terminer_manche and arreter_manche are the two stops.
 */
#include "games/common/round.h"

#include "media/form_bruitage.h"
#include "media/form_image.h"
#include "media/form_traduction.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/timer.h"
#include "platform/vb.h"

#include <QScopeGuard>

#include <algorithm>

namespace games::common {

using platform::str;
using platform::val;

// A round trip through text: "90" with n at -10 becomes "80".
void ajouter(platform::Label& label, double n)
{
    label.setCaption(str(val(label.caption()) + n));
}

// Compares against str of each level rather than parsing the text, so only exact texts match; with
// lastLevel 4, "5" gives nothing.
std::optional<int> niveau_du_texte(const QString& text, int lastLevel)
{
    for (int level = 1; level <= lastLevel; ++level)
        if (text == str(level))
            return level;
    return std::nullopt;
}

// A screen that leaves Label_nom2 null is always one-player.
bool deux_joueurs(const RoundWidgets& w) { return w.Label_nom2 && w.Label_nom2->visible(); }
bool partie_notee(const RoundWidgets& w) { return w.save_score.visible(); }

void commencer_compte_a_rebours(const RoundWidgets& w)
{
    w.Timer1.setEnabled(false);
    w.Timer2.setEnabled(false);
    w.Label_aide.setCaption(QString());
    w.Label_debut.setCaption(str(kCountdownFrom));
    // The pause counter at "0" lets reponse_jugee accept answers once the clock starts.
    w.Label_timer2.setCaption(QStringLiteral("0"));
    w.Timer4.setEnabled(true);
    w.Label_debut.setVisible(true);
}

// From "3", the first two ticks give "2" and "1" and return false; the third brings it to "0" and
// sets the start values. A scored run ignores seconds and starts at 60 seconds and 0 points;
// otherwise the round starts at 100 points.
bool seconde_compte_a_rebours(const RoundWidgets& w, const QString& seconds)
{
    ajouter(w.Label_debut, -1);
    if (val(w.Label_debut.caption()) > 0)
        return false;
    w.Timer4.setEnabled(false);
    w.Label_debut.setVisible(false);
    w.Label_barre_temps.setWidth(0);
    w.Label_barre_score.setWidth(kStartScoreBar);
    w.Label_suite.setEnabled(false);
    const bool scored = partie_notee(w);
    w.Label_temps.setCaption(scored ? str(kScoredRunSeconds) : seconds);
    w.Label_score.setCaption(scored ? QStringLiteral("0") : str(kStartScore));
    return true;
}

bool seconde_horloge(const RoundWidgets& w, const QString& colour, bool& metronomeRight, double duration)
{
    balancer_metronome(w.Metronome_stop, colour, metronomeRight);
    ajouter(w.Label_temps, -1);
    ajouter(w.Label_score, -1);
    // Each tick takes 58.8 twips off the score bar, one point's worth, until the bar is 59 twips
    // or narrower.
    if (w.Label_barre_score.width() > kScoreBarFloor)
        w.Label_barre_score.setWidth(w.Label_barre_score.width() - kBarPerPoint);
    // A scored run lasts a minute whatever the duration setting, and its bar fills in that
    // minute.  A duration of 0 cannot come from the duration dialog; the bar then stays.
    const bool scored = partie_notee(w);
    if (scored)
        duration = kScoredRunSeconds;
    // A shorter duration chosen in the middle of a round speeds the bar up; it stops at full
    // width rather than running past the end of its strip.
    if (duration > 0)
        w.Label_barre_temps.setWidth(std::min(w.Label_barre_temps.width() + kFullBar / duration, kFullBar));

    const double seconds = val(w.Label_temps.caption());
    // A scored run and a two-player game end only on time; a single player also ends at 0 points
    // or less.
    if (scored)
        return seconds <= 0;
    if (deux_joueurs(w))
        return seconds <= 0;
    return seconds <= 0 || val(w.Label_score.caption()) <= 0;
}

// gameNumber "2" with {"pp", "pp2", "pp3"} gives "pp2"; "4", or any text unequal to a position's
// str, gives an empty string.
QString selon_le_jeu(const QString& gameNumber, std::initializer_list<const char*> entries)
{
    int number = kFirstGame;
    for (const char* entry : entries) {
        if (gameNumber == str(number++))
            return QString::fromLatin1(entry);
    }
    return {};
}

bool seconde_pause(platform::Label& counter)
{
    // Each call takes off a full 1000, so a pause armed at "1000" ends on the first tick that
    // reaches here.
    ajouter(counter, -kPauseMs);
    return val(counter.caption()) <= 0;
}

void points_du_joueur(const RoundWidgets& w, double points)
{
    // Without the two-player labels the points go nowhere; a Label_reponse_joueur other than "1"
    // or "2" also scores nobody.
    if (!w.Label_reponse_joueur || !w.Label_score1 || !w.Label_score2)
        return;
    const QString player = w.Label_reponse_joueur->caption();
    if (player == QLatin1String("1"))
        ajouter(*w.Label_score1, points);
    else if (player == QLatin1String("2"))
        ajouter(*w.Label_score2, points);
}

bool bonne_reponse(const RoundWidgets& w)
{
    // In a scored run the score only rises here and no bar moves; the run ends on time alone.
    if (partie_notee(w)) {
        ajouter(w.Label_score, kAnswerPoints);
        armer_pause(w);
        return false;
    }
    if (deux_joueurs(w)) {
        points_du_joueur(w, kAnswerPoints);
        armer_pause(w);
        return false;
    }
    ajouter(w.Label_score, kAnswerPoints);
    const double score = val(w.Label_score.caption());
    // At exactly 200 the pause is armed and at once cancelled: its counter keeps "1000" until
    // the next start, so nothing more is judged.
    if (score <= kPassScore) {
        barre_bonne_reponse(w.Label_barre_score);
        armer_pause(w);
    }
    // 180 becomes 190 and the round goes on; 190 becomes 200 and the round ends here with a full
    // bar.
    if (score < kPassScore)
        return false;
    terminer_manche(w);
    w.Label_barre_score.setWidth(kFullBar);
    return true;
}

void niveau_reussi(const RoundWidgets& w, const platform::Label& Label_niveau,
                   platform::CommandButton& Command_reussi, int lastLevel)
{
    auto& texts = platform::form<media::Form_traduction>();
    // Compared as text, so any level text other than str(lastLevel), readable or not, offers the
    // next level.
    if (Label_niveau.caption() != str(lastLevel)) {
        w.Label_aide.setCaption(texts.Label_aide_suivant.caption());
        Command_reussi.setValue(true);
        w.Label_suite.setEnabled(true);
    } else {
        w.Label_aide.setCaption(texts.Label_aide_fin_1joueur.caption());
    }
}

bool fin_partie_notee(const RoundWidgets& w)
{
    // A time at or below 0 ends the run even when a second went by unseen.
    return partie_notee(w) && val(w.Label_temps.caption()) <= 0;
}

RoundEnd mauvaise_reponse(const RoundWidgets& w, WrongSound sound)
{
    auto& texts = platform::form<media::Form_traduction>();
    const auto playSound = [sound] {
        if (sound == WrongSound::Last)
            jouer_bruitage_erreur();
    };
    // The time is read once, before any change, so every test below sees it as it stood when the
    // answer came.
    const double seconds = val(w.Label_temps.caption());
    if (partie_notee(w)) {
        // The run's end comes once: the clock is stopped here.
        if (fin_partie_notee(w)) {
            terminer_manche(w);
            return RoundEnd::ScoredRunOver;
        }
        // A scored run's wrong answer takes 10 points and moves no bar.
        ajouter(w.Label_score, -kAnswerPoints);
        playSound();
        return RoundEnd::None;
    }
    if (deux_joueurs(w)) {
        // While time is left, a two-player wrong answer costs only the player's points; at 0
        // seconds or less the game ends.
        if (seconds > 0) {
            points_du_joueur(w, -kAnswerPoints);
            playSound();
            return RoundEnd::None;
        }
        w.Label_aide.setCaption(texts.Label_aide_fin_2joueurs.caption());
        terminer_manche(w);
        w.Label_barre_score.setWidth(0);
        return RoundEnd::TwoPlayerGameOver;
    }
    // The end tests look at the time and score as they stand before this answer's points.
    if (seconds > 0 && val(w.Label_score.caption()) > 0) {
        ajouter(w.Label_score, -kAnswerPoints);
        barre_mauvaise_reponse(w.Label_barre_score);
        playSound();
        return RoundEnd::None;
    }
    w.Label_aide.setCaption(texts.Label_aide_perdu_1joueur.caption());
    w.Label_score.setCaption(QStringLiteral("0"));
    terminer_manche(w);
    w.Label_barre_score.setWidth(0);
    return RoundEnd::LevelLost;
}

void armer_pause(const RoundWidgets& w)
{
    // Until seconde_pause brings this back to 0, reponse_jugee rejects every key press.
    w.Label_timer2.setCaption(str(kPauseMs));
    w.Timer2.setEnabled(true);
}

void terminer_manche(const RoundWidgets& w)
{
    w.Timer1.setEnabled(false);
    w.Timer2.setEnabled(false);
}

void arreter_manche(const RoundWidgets& w)
{
    w.Timer1.setEnabled(false);
    w.Timer2.setEnabled(false);
    w.Timer4.setEnabled(false);
    w.Label_debut.setVisible(false);
}

bool niveau_suivant(const RoundWidgets& w, platform::Label& Label_niveau, int lastLevel)
{
    w.Label_suite.setEnabled(false);
    w.Label_aide.setCaption(QString());
    const std::optional<int> level = niveau_du_texte(Label_niveau.caption(), lastLevel);
    // With lastLevel 14, "13" becomes "14" and true is returned; "14" or an unreadable text stays
    // and gives false.
    if (!level || *level >= lastLevel)
        return false;
    Label_niveau.setCaption(str(*level + 1));
    return true;
}

void jouer_bruitage_erreur() { platform::form<media::Form_bruitage>().Command_faux.setValue(true); }

bool bruitage_erreur_d_abord(const RoundWidgets& w)
{
    static bool playing = false;  // an effect pressed here has not returned yet
    if (fin_partie_notee(w))
        return true;
    if (!playing) {
        playing = true;
        // The guard clears the flag when the press returns, even by an exception, so the next
        // wrong answer can play again.
        const auto done = qScopeGuard([] { playing = false; });
        jouer_bruitage_erreur();
    }
    // Timer1 still on means the round lived through the effect; a round that ended behind the
    // effect's box gives false.
    return w.Timer1.enabled();
}

void arreter_bruitage() { platform::form<media::Form_bruitage>().Command_stop.setValue(true); }

bool reponse_jugee(const RoundWidgets& w)
{
    // Label_timer2 reads 0 before any pause is armed, from the countdown's start, and again once
    // seconde_pause runs it down.
    return w.Timer1.enabled() && val(w.Label_timer2.caption()) == 0
        && w.Label_temps.caption() != QLatin1String("0");
}

void barre_bonne_reponse(platform::Label& bar)
{
    bar.setWidth(bar.width() + kBarPerAnswer);
}

void barre_mauvaise_reponse(platform::Label& bar)
{
    // A width of 400 goes to 0 rather than below it; 1000 goes to 412.
    bar.setWidth(bar.width() <= kBarPerAnswer ? 0 : bar.width() - kBarPerAnswer);
}

const platform::Image* image_du_magasin(const QString& name)
{
    // The first image in the store with that name wins.
    for (const platform::Image* image : platform::form<media::Form_image>().images())
        if (image->name() == name)
            return image;
    return nullptr;
}

void balancer_metronome(platform::Image& metronome, const QString& colour, bool& metronomeRight)
{
    if (!colour.isEmpty()) {
        const QString name = (metronomeRight ? QStringLiteral("Metronome_droite_") : QStringLiteral("Metronome_gauche_")) + colour;
        if (const platform::Image* picture = image_du_magasin(name))
            metronome.setPicture(picture->picture());
    }
    // The side flips on every tick, even with no colour, so the swing keeps its rhythm when a
    // colour is given later.
    metronomeRight = !metronomeRight;
}

} // namespace games::common
