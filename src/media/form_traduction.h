#pragma once
// The interface-text store: a hidden screen with one label per interface text.  Triggering
// Command_langue fills every label in the current language; screens copy their captions from
// these labels.

#include "media/interface_texts.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <QString>

#include <functional>

namespace media {

// The current language ("francais", "anglais", "espagnol"), as source_de_langue() gives it; French
// while it has none.
QString langue_en_vigueur();
// Where langue_en_vigueur() reads the language: the player screen puts its own here when it is
// made.  The program's state, not a service (platform/services.h): a reset of the services
// leaves it.  A test that puts another here puts the one before back when it ends
// (testing_support::Replacement).
std::function<QString()>& source_de_langue();

class Form_traduction : public platform::Form {
    Q_OBJECT
public:
    Form_traduction();
    void Form_Load() override;

#define TV_DECLARE_TEXT_LABEL(name, fr, en, es) platform::Label name{this, QStringLiteral(#name)};
    TV_INTERFACE_TEXTS(TV_DECLARE_TEXT_LABEL)
#undef TV_DECLARE_TEXT_LABEL

    platform::CommandButton Command_langue{this, QStringLiteral("Command_langue")};

    // Every label in fill order, for readers that go through the whole store.
    std::vector<platform::Label*> etiquettes();

private:
    void Command_langue_Click();
};

} // namespace media
