/*
 * Keeps one PlayerStore for the whole process on the player file of the current directory. It is
 * opened lazily by base_joueurs(), reused while the path stays the same, and its last opening
 * failure is kept beside it. A DataSource wraps a PlayerCursor on that store plus a list of column
 * bindings: montrer_ligne pushes the current row into the widgets, and enregistrer pulls the
 * widgets back before a save. chosen_ gates saving, so only a row reached by aller_a or a pending
 * new row can be written. Each public operation clears the error first, so erreur() and echec()
 * describe only the last call.
 */
#include "players/player_database.h"

#include "platform/controls.h"

#include <QDir>

namespace players {

namespace {

struct Database {
    platform::PlayerStore store;
    QString path;  // the file the store is open on
    QString error;
    platform::FileFailure failure = platform::FileFailure::None;
};

// A function-local static built on first use, so every caller shares the same store and the same
// failure fields.
Database& etat_de_la_base()
{
    static Database d;
    return d;
}

} // namespace

platform::PlayerStore* base_joueurs()
{
    Database& d = etat_de_la_base();
    const QString path = QDir::current().absoluteFilePath(QLatin1String(platform::kPlayerDatabaseFile));
    // The path is computed afresh on each call, so a change of current directory reopens the store
    // on the new folder's file.
    if (d.store.isOpen() && d.path == path)
        return &d.store;
    d.path = path;
    // A failed open leaves the store closed, so every later call tries to open it again.
    if (!d.store.open(path)) {
        d.error = d.store.error();
        d.failure = d.store.failure();
        return nullptr;
    }
    d.error.clear();
    d.failure = platform::FileFailure::None;
    return &d.store;
}

QString erreur_base_joueurs()
{
    return etat_de_la_base().error;
}

platform::FileFailure echec_base_joueurs()
{
    return etat_de_la_base().failure;
}

void fermer_base_joueurs()
{
    etat_de_la_base().store.close();
    etat_de_la_base().path.clear();
}

// ------------------------------------------------------------------------------- DataSource

void DataSource::lier(const char* column, std::function<void(const QString&)> show,
                      std::function<QString(const QString&)> take)
{
    bindings_.push_back({QString::fromLatin1(column), std::move(show), std::move(take)});
}

void DataSource::lier(const char* column, platform::Label& label)
{
    // The label's caption is stored as it stands; the stored value handed to take is ignored.
    lier(column, [&label](const QString& v) { label.setCaption(v); },
         [&label](const QString&) { return label.caption(); });
}

void DataSource::lier(const char* column, platform::TextBox& box)
{
    lier(column, [&box](const QString& v) { box.setText(v); },
         [&box](const QString&) { return box.text(); });
}

bool DataSource::ouvrir()
{
    effacer_echec();
    chosen_ = false;
    platform::PlayerStore* store = base_joueurs();
    if (!store) {
        cursor_.reset();
        prendre_echec_base();
        // Without a store, montrer_ligne gives every bound widget an empty string.
        montrer_ligne();
        return false;
    }
    cursor_.emplace(*store);
    prendre_echec_curseur();
    montrer_ligne();
    // The store opened, but the cursor may still have failed; its error, taken just above, decides
    // the result.
    return error_.isEmpty();
}

bool DataSource::aller_a(platform::PlayerBookmark bookmark)
{
    effacer_echec();
    // Opens on demand; when that fails, the error set by ouvrir is what the caller sees.
    if (!cursor_ && !ouvrir())
        return false;
    if (!cursor_->moveTo(bookmark)) {
        prendre_echec_curseur();
        return false;
    }
    chosen_ = true;
    montrer_ligne();
    return true;
}

void DataSource::ajouter_nouvelle()
{
    effacer_echec();
    if (!cursor_ && !ouvrir())
        return;
    // chosenBeforeNew_ is recorded only on the first addNew, so a repeated addNew while a row is
    // pending keeps the state from before the first one, which annuler restores.
    if (!cursor_->isPending())
        chosenBeforeNew_ = chosen_;
    cursor_->addNew();
    montrer_ligne();
}

bool DataSource::enregistrer()
{
    effacer_echec();
    if (!cursor_) {
        prendre_echec_base();
        // A missing cursor with no database error, as when ouvrir was never called, is reported as
        // a write failure.
        if (error_.isEmpty()) {
            error_ = QStringLiteral("The player database is not open.");
            failure_ = platform::FileFailure::CannotWrite;
        }
        return false;
    }
    if (!chosen_ && !cursor_->isPending()) {
        error_ = QStringLiteral("The player cannot be saved: no player is chosen.");
        return false;
    }
    if (saving_) {
        // Asked for while this source's own save waits for the file (by a timer or queued work
        // that ran meanwhile). The values are not taken now, so the save under way writes what
        // it was given and no more; the widgets keep the new ones for the next save.
        changedDuringSave_ = true;
        error_ = QStringLiteral("The player cannot be saved now (%1): another save of the player is waiting for the file.")
                     .arg(etat_de_la_base().path);
        failure_ = platform::FileFailure::InUse;
        return false;
    }
    const bool newRow = cursor_->isPending();
    // Each take receives the value the cursor holds now, so a binding may keep or combine it.
    for (const Binding& b : bindings_)
        cursor_->setValue(b.column, b.take(cursor_->value(b.column)));
    saving_ = true;
    changedDuringSave_ = false;
    const bool saved = cursor_->save();
    saving_ = false;
    // A nested call refused during the save may have set error_ on this object; it is cleared so
    // the result reflects only this save.
    effacer_echec();
    if (!saved) {
        prendre_echec_curseur();
        return false;
    }
    // A new row once stored is no login: nothing more is saved into it until a player is
    // chosen again.
    if (newRow)
        chosen_ = false;
    // The widgets show the row as stored, unless a save refused meanwhile left them newer.
    if (!changedDuringSave_)
        montrer_ligne();
    return true;
}

void DataSource::annuler()
{
    effacer_echec();
    if (!cursor_)
        return;
    if (cursor_->isPending())
        chosen_ = chosenBeforeNew_;
    cursor_->cancel();
    prendre_echec_curseur();
    // After a cancel that leaves no current row, as in an empty table, nothing is chosen.
    if (!cursor_->bookmark())
        chosen_ = false;
    montrer_ligne();
}

std::optional<platform::PlayerBookmark> DataSource::signet() const
{
    return cursor_ ? cursor_->bookmark() : std::nullopt;
}

bool DataSource::en_attente() const
{
    return cursor_ && cursor_->isPending();
}

QString DataSource::valeur(QStringView column) const
{
    return cursor_ ? cursor_->value(column) : QString();
}

void DataSource::effacer_echec()
{
    error_.clear();
    failure_ = platform::FileFailure::None;
}

void DataSource::prendre_echec_base()
{
    error_ = erreur_base_joueurs();
    failure_ = echec_base_joueurs();
}

void DataSource::prendre_echec_curseur()
{
    error_ = cursor_->error();
    failure_ = cursor_->failure();
}

void DataSource::montrer_ligne()
{
    for (const Binding& b : bindings_)
        b.show(cursor_ ? cursor_->value(b.column) : QString());
}

} // namespace players
