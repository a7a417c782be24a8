/*
 * Shows the high-score table of one game in a borderless screen, with a hidden entry row below its
 * visible area. entrer_score names the game in Form_options.Label_jeu, unloads any screen still
 * loaded, fills txtName and txtScore, presses Command1 and shows the screen modal. Form_Load picks
 * the game's score file from that code and fills lstScores through a HighScoreList kept for the
 * screen's life; Command1_Click inserts the new score, which the list also writes to the file.
 * File failures from either step are reported at most once, through failureTold_.
 */
#include "players/form_score.h"

#include "media/form_traduction.h"
#include "platform/keys.h"
#include "platform/resources.h"
#include "platform/vb.h"
#include "players/file_failure_message.h"
#include "players/form_options.h"
#include "shell/looks.h"

namespace players {

namespace {
constexpr double kWidth = 4935;
constexpr double kHeight = 4215;
constexpr double kListLeft = 120, kListTop = 1080, kListWidth = 4695, kListHeight = 2580;
// The entry row lies below the visible area.
constexpr double kEntryTop = 5880;
constexpr int kRows = 10;
} // namespace

Form_score::Form_score() : Form(QStringLiteral("Form_score"))
{
    setBorderStyle(platform::kBorderNone);
    setCaption(QStringLiteral("Tastevolo"));
    setClientSize(kWidth, kHeight);
    // The screen's own font: names narrower than ten "N" in it are padded.
    QFont own(QStringLiteral("Liberation Sans"));
    own.setPixelSize(11);
    setFont(own);
    setKeyPreview(true);

    Image_fond.place(0, 0, kWidth, kHeight);
    Image_fond.setStretch(true);
    Image_fond.setPicture(platform::designPicture(formName(), Image_fond.name()));

    Label_affiche.place(120, 240, 4695, 735);
    Label_affiche.setFont(QStringLiteral("Times New Roman"), 27.75, true);
    Label_affiche.setAlignment(platform::kAlignCentre);
    Label_affiche.setBackStyle(platform::kBackTransparent);
    Label_affiche.setForeColor(0x0000C0);

    lstScores.place(kListLeft, kListTop, kListWidth, kListHeight);
    lstScores.setFont(QStringLiteral("Times New Roman"), 11.25, true);
    // Ten rows that fit, the scores in a right-aligned column.
    const double frame = platform::pixelsToTwips(lstScores.frameWidth());
    // The height left inside the frame is split into kRows rows and rounded down to whole pixels
    // so ten full rows fit: if a pixel is 15 twips and the frame 2 pixels, (2580 - 60) / 10 / 15 =
    // 16.8 gives 16 pixels, 240 twips.
    lstScores.setRowHeight(std::floor((kListHeight - 2 * frame) / kRows / platform::kTwipsPerPixel) *
                           platform::kTwipsPerPixel);
    lstScores.setRightTab(kListWidth - 2 * frame - 120);
    lstScores.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The table is only shown: taking the keyboard would make its first row current, and a
    // refused score would then look like a first place.
    lstScores.setFocusPolicy(Qt::NoFocus);

    Label_quitter.place((kWidth - 1935) / 2, 3720, 1935, 375);
    shell::faire_bouton_texte(Label_quitter);
    Label_quitter.onClick = [this] { Label_quitter_Click(); };

    Label2.place(120, kEntryTop, 1935, 255);
    Label2.setCaption(QStringLiteral("Enter In New Score:"));
    txtName.place(2160, kEntryTop, 1455, 285);
    txtName.setText(QStringLiteral("Your Name"));
    txtScore.place(3720, kEntryTop, 1095, 285);
    txtScore.setText(QStringLiteral("Your Score"));
    Command1.place(4920, kEntryTop, 1095, 375);
    Command1.setCaption(QStringLiteral("Add Score"));
    Command1.onClick = [this] { Command1_Click(); };

    onKeyDown = [this](int& keyCode, platform::ShiftState) {
        if (keyCode == platform::vk::kReturn)
            Label_quitter_Click();
    };
    onDesktopClose = [this] { Label_quitter_Click(); };
}

void Form_score::Form_Load()
{
    centre();
    // The table is made once and kept, so a later load of the same screen reuses it.
    if (!scores_)
        scores_ = std::make_unique<HighScoreList>();
    HighScoreList& list = *scores_;
    // Set before the file is chosen and read, so FillScoreList reads and shows ten rows.
    list.SetListCount(kRows);
    const QString game = platform::form<Form_options>().Label_jeu.caption();
    // Another code keeps the file chosen before, or "Scores.tvo".
    if (game == QLatin1String("pn"))
        list.FileName(list.DefaultFileName_pn());
    else if (game == QLatin1String("pp"))
        list.FileName(list.DefaultFileName_pp());
    else if (game == QLatin1String("pp2"))
        list.FileName(list.DefaultFileName_pp2());
    else if (game == QLatin1String("pp3"))
        list.FileName(list.DefaultFileName_pp3());
    else if (game == QLatin1String("nn"))
        list.FileName(list.DefaultFileName_nn());
    else if (game == QLatin1String("nn2"))
        list.FileName(list.DefaultFileName_nn2());
    // Cleared so a failure met under an earlier file is not reported for this one.
    list.clearFailure();
    list.FillScoreList(lstScores);
    auto& texts = platform::form<media::Form_traduction>();
    Label_affiche.setCaption(texts.score.caption());
    Label_quitter.setCaption(texts.fermer.caption());
    signaler_echec();
}

void Form_score::Command1_Click()
{
    if (!scores_)
        return;
    QString name = txtName.text();
    // The name goes through a copy because AddHighScore rewrites it, cleaned and padded; readScore
    // rounds the score text to a whole number held within the 32-bit range. A score lower than
    // every row leaves the table unchanged.
    scores_->AddHighScore(lstScores, name, HighScoreList::readScore(txtScore.text()));
    signaler_echec();
}

void Form_score::signaler_echec()
{
    const auto& failure = scores_->lastFailure();
    if (!failure || failureTold_)
        return;
    failureTold_ = true;
    signaler_echec_fichier(platform::form<media::Form_traduction>().score_non_enregistre.caption(), failure->kind,
                           failure->file + QStringLiteral(": ") + failure->reason, platform::kMsgBoxExclamation);
}

void Form_score::Label_quitter_Click() { platform::unload(*this); }

void entrer_score(const QString& codeJeu, const QString& playerName, const QString& score)
{
    // Set before the screen is touched: the unload below makes the next form call load a new
    // screen, and that load reads the score file named by this code.
    platform::form<Form_options>().Label_jeu.setCaption(codeJeu);
    platform::unload<Form_score>();
    Form_score& screen = platform::form<Form_score>();
    screen.txtName.setText(playerName);
    screen.txtScore.setText(score);
    screen.Command1.setValue(true);
    screen.Show(platform::kModal);
}

} // namespace players
