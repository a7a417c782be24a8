// tv_gen_pictures: draws every picture the program carries.
//
//   tv_gen_pictures <outdir>
//       draws all pictures under <outdir> and writes <outdir>/pictures.qrc, whose aliases are
//       the resource paths the program opens (res/<TYPE>/<NAME>.<ext>, design/<Form>/<widget>.<ext>)
//   tv_gen_pictures --contact-sheets <picturesdir> <outdir>
//       reads the pictures drawn before and writes one overview sheet per resource folder
//   tv_gen_pictures --icons <outdir> <size>...
//       writes the desktop menu's icons: tastevolo-<size>.png for each size and tastevolo.svg
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "art.h"
#include "contact_sheets.h"

namespace {

// Picks the format from the alias's extension: a name ending in .jpg is written as JPEG at quality
// 90, anything else as PNG with quality 40. It returns false when Qt cannot write the file.
bool savePicture(const QImage& img, const QString& path)
{
    if (path.endsWith(QLatin1String(".jpg"))) {
        // JPEG has no transparency: flatten onto white
        QImage flat(img.size(), QImage::Format_RGB32);
        // Format_RGB32 starts uninitialised, so the white fill is what transparent pixels of the
        // picture end up on.
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, img);
        // Painting is ended before the flattened image is saved, so the file holds the finished
        // drawing.
        p.end();
        return flat.save(path, "JPG", 90);
    }
    return img.save(path, "PNG", 40);
}

// Escapes the characters XML reserves, so an alias can sit both inside the alias attribute and as
// element text of pictures.qrc.
QString xmlEscaped(const QString& s)
{
    return s.toHtmlEscaped();
}

// Fonts are loaded first because the drawing functions need them. Then every job is collected,
// duplicates are rejected and folders are made before any thread starts. pictures.qrc is written
// only when every job succeeded. Returns 0 on success and 1 on any failure.
int drawAll(const QString& outDir)
{
    QElapsedTimer clock;
    clock.start();
    QString error;
    if (!art::loadFonts(&error)) {
        std::fprintf(stderr, "tv_gen_pictures: %s\n", qPrintable(error));
        return 1;
    }
    art::Jobs jobs;
    art::addNotePictures(jobs);
    art::addBackgrounds(jobs);
    art::addStorePictures(jobs);
    art::addLevelPictures(jobs);
    art::addMenuPictures(jobs);
    art::addIconPictures(jobs);

    // A repeated alias would have two threads writing one file and pictures.qrc listing it twice,
    // so it stops the run. seen also becomes the qrc's list of aliases.
    QSet<QString> seen;
    QSet<QString> dirs;
    for (const art::Job& job : jobs) {
        if (seen.contains(job.alias)) {
            std::fprintf(stderr, "tv_gen_pictures: %s is drawn twice\n", qPrintable(job.alias));
            return 1;
        }
        seen.insert(job.alias);
        // The folder part of each alias, for example res/NIVEAUX from res/NIVEAUX/B01.jpg, is
        // created once here, so the threads never create folders themselves.
        dirs.insert(QFileInfo(job.alias).path());
    }
    QDir out(outDir);
    for (const QString& d : dirs) {
        if (!out.mkpath(d)) {
            std::fprintf(stderr, "tv_gen_pictures: cannot create %s/%s\n", qPrintable(outDir), qPrintable(d));
            return 1;
        }
    }

    // Each increment hands out one job index, so every job is drawn by exactly one thread. A
    // thread stops once the index it gets is past the end.
    std::atomic<size_t> next{0};
    std::mutex failMutex;
    QStringList failures;
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            const art::Job& job = jobs[i];
            QString why;
            // A job without a draw function carries text (the pointer's hot spot), written byte
            // for byte. A short write counts as a failure.
            if (!job.draw) {
                QFile f(out.filePath(job.alias));
                if (!f.open(QIODevice::WriteOnly) || f.write(job.text) != job.text.size())
                    why = QStringLiteral("could not be written");
            } else {
                const QImage img = job.draw();
                if (img.isNull())
                    why = QStringLiteral("drew nothing");
                else if (!savePicture(img, out.filePath(job.alias)))
                    why = QStringLiteral("could not be written");
            }
            // failures is the only list the threads share, so appends are serialised by the mutex.
            // The order of entries depends on thread timing.
            if (!why.isEmpty()) {
                std::lock_guard<std::mutex> lock(failMutex);
                failures << job.alias + QLatin1Char(' ') + why;
            }
        }
    };
    // hardware_concurrency may report 0. The clamp then gives 2 threads, and at most 16 run on
    // large machines.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 16u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();
    if (!failures.isEmpty()) {
        for (const QString& f : failures)
            std::fprintf(stderr, "tv_gen_pictures: %s\n", qPrintable(f));
        return 1;
    }

    // The aliases are sorted so that pictures.qrc comes out in the same order on every run,
    // whatever the set's hash order.
    QStringList aliases(seen.begin(), seen.end());
    aliases.sort();
    // QSaveFile replaces pictures.qrc only on commit, so a failed write leaves any earlier file
    // untouched.
    QSaveFile qrc(out.filePath(QStringLiteral("pictures.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "tv_gen_pictures: cannot write pictures.qrc\n");
        return 1;
    }
    QTextStream ts(&qrc);
    ts << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString& a : aliases)
        ts << "  <file alias=\"" << xmlEscaped(a) << "\">" << xmlEscaped(a) << "</file>\n";
    ts << "</qresource>\n</RCC>\n";
    ts.flush();
    if (!qrc.commit()) {
        std::fprintf(stderr, "tv_gen_pictures: cannot write pictures.qrc\n");
        return 1;
    }
    std::printf("tv_gen_pictures: %d pictures in %.1f s (%u threads)\n", int(aliases.size()),
                clock.elapsed() / 1000.0, n);
    return 0;
}

// Build logs stay quiet about the runtime folder a headless build machine does not set.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // Only this one runtime-folder warning is dropped. Every other message goes to stderr, and a
    // fatal one still aborts.
    if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietMessages);
    // The offscreen platform lets the generator run without a display, unless the caller has
    // chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The contact-sheet mode needs exactly two folder arguments, and fonts must load before the
    // sheets draw any text.
    if (args.size() == 4 && args[1] == QLatin1String("--contact-sheets")) {
        QString error;
        if (!art::loadFonts(&error)) {
            std::fprintf(stderr, "tv_gen_pictures: %s\n", qPrintable(error));
            return 1;
        }
        return art::writeContactSheets(args[2], args[3]);
    }
    if (args.size() >= 4 && args[1] == QLatin1String("--icons")) {
        QList<int> sizes;
        for (qsizetype i = 3; i < args.size(); ++i) {
            bool ok = false;
            const int size = args[i].toInt(&ok);
            // Any size that is not a whole number from 16 to 1024 stops the run with exit code 2,
            // the same code as a usage error, before any icon is written.
            if (!ok || size < 16 || size > 1024) {
                std::fprintf(stderr, "tv_gen_pictures: not an icon size: %s\n", qPrintable(args[i]));
                return 2;
            }
            sizes << size;
        }
        return art::writeMenuIcons(args[2], sizes);
    }
    // Exit code 2 means wrong arguments, while drawAll's 1 means a failure while drawing or
    // writing.
    if (args.size() != 2) {
        std::fprintf(stderr,
                     "usage: tv_gen_pictures <outdir>\n"
                     "       tv_gen_pictures --contact-sheets <picturesdir> <outdir>\n"
                     "       tv_gen_pictures --icons <outdir> <size>...\n");
        return 2;
    }
    return drawAll(args[1]);
}
