/*
 * Fills the hidden text-store labels from the TV_INTERFACE_TEXTS table in the language that
 * langue_en_vigueur() returns. That language comes from whatever function source_de_langue()
 * holds, and each click of the hidden Command_langue refills every label.
 */
#include "media/form_traduction.h"

namespace media {

std::function<QString()>& source_de_langue()
{
    // A function-local static made on first use, so one source is shared by the whole program;
    // while it is empty, French is used.
    static std::function<QString()> source;
    return source;
}

QString langue_en_vigueur()
{
    const auto& source = source_de_langue();
    return source ? source() : QStringLiteral("francais");
}

Form_traduction::Form_traduction() : Form(QStringLiteral("Form_traduction"))
{
    setBorderStyle(platform::kBorderNone);
    setClientSize(4800, 3600);
    Command_langue.setVisible(false);
    Command_langue.onClick = [this] { Command_langue_Click(); };
    for (auto* l : etiquettes())
        l->setVisible(false);
}

void Form_traduction::Form_Load()
{
    // Filled at creation, so that a reader that touches the store first never sees the
    // design captions.
    Command_langue_Click();
}

std::vector<platform::Label*> Form_traduction::etiquettes()
{
    return {
#define TV_LIST_TEXT_LABEL(name, fr, en, es) &name,
        TV_INTERFACE_TEXTS(TV_LIST_TEXT_LABEL)
#undef TV_LIST_TEXT_LABEL
    };
}

void Form_traduction::Command_langue_Click()
{
    const QString language = langue_en_vigueur();
    int column;
    // Picks the table column. For example, "anglais" gives column 1, so every label takes its
    // English text.
    if (language == QLatin1String("francais"))
        column = 0;
    else if (language == QLatin1String("anglais"))
        column = 1;
    else if (language == QLatin1String("espagnol"))
        column = 2;
    else
        return;  // any other value changes nothing
#define TV_FILL_TEXT_LABEL(name, fr, en, es)                                                     \
    {                                                                                            \
        const char* texts[] = {fr, en, es};                                                      \
        name.setCaption(QString::fromUtf8(texts[column]));                                       \
    }
    // Expands to one block for each table entry, which sets that label's caption from the chosen
    // column, read as UTF-8.
    TV_INTERFACE_TEXTS(TV_FILL_TEXT_LABEL)
#undef TV_FILL_TEXT_LABEL
}

} // namespace media
