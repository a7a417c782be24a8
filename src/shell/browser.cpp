/*
 * Finds the browser to run: the first command of the BROWSER variable with its quoted program path
 * extracted, else x-www-browser on the search path.
 */
#include "shell/browser.h"

#include <QStandardPaths>

namespace shell {

QString programme_de_la_commande(const QString& command)
{
    QString text = command;
    for (;;) {
        // Example: "\"/opt/b/x\" --new" loses its leading quote on the first pass and is cut at
        // the next quote on the second, giving /opt/b/x. A quote in the middle of unquoted text
        // also cuts the text there.
        const int quote = text.indexOf(QLatin1Char('"'));
        if (quote < 0)
            break;
        if (quote == 0)
            text.remove(0, 1);
        else
            text.truncate(quote);
    }
    return text;
}

QString lire_navigateur_defaut()
{
    const QString variable = qEnvironmentVariable("BROWSER");
    if (!variable.trimmed().isEmpty()) {
        // BROWSER may list several commands separated by colons; the first one is taken.
        const QString first = variable.split(QLatin1Char(':')).first().trimmed();
        if (!first.isEmpty())
            return programme_de_la_commande(first);
    }
    // findExecutable gives an empty string when the program is not found.
    return QStandardPaths::findExecutable(QStringLiteral("x-www-browser"));
}

} // namespace shell
