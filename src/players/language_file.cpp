/*
 * Maps the three interface languages to the numbers 1 to 3 and keeps the chosen number in
 * langue.tvo. The path is relative, so the file used follows the current directory. Reading
 * accepts only a leading number equal to 1, 2 or 3. Writing replaces the whole file through
 * platform::replaceWholeFile and logs the absolute path when that fails.
 */
#include "players/language_file.h"

#include "platform/file_failure.h"
#include "platform/vb.h"
#include "platform/whole_file.h"

#include <QFile>
#include <QFileInfo>

namespace players {

namespace {
const QString kLanguageFile = QStringLiteral("langue.tvo");
const char* const kLanguages[] = {"francais", "anglais", "espagnol"};
} // namespace

// The match is exact and case-sensitive, so "Anglais" gives 0.
int numero_langue(const QString& code)
{
    for (int n = 1; n <= 3; ++n) {
        if (code == QLatin1String(kLanguages[n - 1]))
            return n;
    }
    return 0;
}

QString code_langue(int number)
{
    return QString::fromLatin1(kLanguages[number - 1]);
}

std::optional<QString> lire_fichier_langue()
{
    QFile file(kLanguageFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The number stands at the start; a few bytes are enough to read it.
    const double number = platform::val(QString::fromLatin1(file.read(64)));
    // The comparison with n is exact, so a reading such as 0, 4 or 2.5 matches no language and
    // gives nothing.
    for (int n = 1; n <= 3; ++n) {
        if (number == n)
            return code_langue(n);
    }
    return std::nullopt;
}

bool ecrire_fichier_langue(const QString& code)
{
    const int number = numero_langue(code);
    // An unknown code counts as success and leaves the file untouched.
    if (number == 0)
        return true;
    QString reason;
    if (!platform::replaceWholeFile(kLanguageFile, QByteArray::number(number) + "\r\n", &reason)) {
        platform::logFailure(QStringLiteral("%1: the language could not be saved: %2")
                                 .arg(QFileInfo(kLanguageFile).absoluteFilePath(), reason));
        return false;
    }
    return true;
}

} // namespace players
