/*
 * Indexes resource trees into a lookup by folded type and name, gives out handles for open
 * modules, and keeps a byte-bounded cache of decoded pictures. open maps an .rcc file with
 * QResource under a fresh root and builds a ResourceModule over it; the constructor indexes the
 * tree and records the module under a new handle, and close undoes both. find and index both key
 * through foldResourceKey, so numbers and texts in any case meet. The picture cache is shared by
 * designPicture and by callers of cachedPicture and cachePicture, and its limit is re-read from
 * services() on every access.
 */
#include "platform/resources.h"

#include "platform/services.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QCache>
#include <QHash>
#include <QImageReader>
#include <QResource>

#include <algorithm>
#include <atomic>

namespace platform {

namespace {
bool g_registered = false;
// Counts every bytes() call, including those whose file fails to open.
quint64 g_reads = 0;

QCache<QString, QPixmap>& pictureCache()
{
    // Created on first use; the limit check below runs on every access, so a changed services()
    // limit takes effect on the next call.
    static QCache<QString, QPixmap> cache(kDefaultPictureCacheLimit);
    // The limit in force (a test sets a small one); the pictures used longest ago go at once
    // when the cache holds more.
    if (const qsizetype limit = services().pictureCacheLimit; cache.maxCost() != limit)
        cache.setMaxCost(limit);
    return cache;
}

// The modules open now, by the handle given out for each.
QHash<quintptr, ResourceModule*>& openModules()
{
    static QHash<quintptr, ResourceModule*> modules;
    return modules;
}

quintptr nextHandle()
{
    // Small numbers that are no address: a handle is only ever looked up, never followed.
    static quintptr last = 0x100;
    // The first handle is 0x104, then 0x108 and so on, so no handle is 0.
    return last += 4;
}

qsizetype pictureBytes(const QPixmap& picture)
{
    // Width times height times bytes per pixel, at least one byte per pixel: 100 x 50 at depth 32
    // costs 20000, at depth 1 costs 5000.
    return qsizetype(picture.width()) * picture.height() * std::max(1, picture.depth() / 8);
}
} // namespace

void markEmbeddedResourcesRegistered() { g_registered = true; }
bool embeddedResourcesRegistered() { return g_registered; }

QString programFolder()
{
    // The services() folder wins; otherwise the application's folder, or the current folder when
    // Qt reports none.
    if (const auto& folder = services().programFolder)
        return *folder;
    const QString dir = QCoreApplication::applicationDirPath();
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString programFile() { return programFolder() + QStringLiteral("/tastevolo"); }

QString foldResourceKey(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Integer types fold to plain decimal: 101 gives "101".
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Floating values are rounded: 101.6 gives "102".
        return QString::number(qRound64(value.toDouble()));
    default: break;
    }
    const QString text = value.toString().trimmed();
    bool ok = false;
    // Text that parses as a base-10 integer after trimming folds the same way: " 0101" gives "101"
    // and "-5" gives "-5".
    const qlonglong n = text.toLongLong(&ok, 10);
    if (ok && !text.isEmpty())
        return QString::number(n);
    // Any other text is upper-cased untrimmed: "note" gives "NOTE".
    return value.toString().toUpper();
}

ResourceModule::ResourceModule(const QString& root) : root_(root), handle_(nextHandle())
{
    // The tree is indexed before the module is reachable through its handle.
    index();
    openModules().insert(handle_, this);
}

ResourceModule* ResourceModule::fromHandle(quintptr handle)
{
    return openModules().value(handle, nullptr);
}

quint64 ResourceModule::readCount() { return g_reads; }

void ResourceModule::index()
{
    QDirIterator types(root_, QDir::Dirs | QDir::NoDotAndDotDot);
    while (types.hasNext()) {
        const QString typeDir = types.next();
        // The first level under the root holds types, the files inside them names; deeper folders
        // and files lying directly in the root are not indexed.
        const QString type = QFileInfo(typeDir).fileName();
        QDirIterator names(typeDir, QDir::Files);
        while (names.hasNext()) {
            const QString path = names.next();
            // Only the last suffix is dropped: "101.png" becomes name "101", stored under
            // "TYPE\n101" after folding. A later file with the same folded key replaces the
            // earlier one in byKey_, while entries_ keeps both.
            const QString name = QFileInfo(path).completeBaseName();
            byKey_.insert(foldResourceKey(type) + '\n' + foldResourceKey(name), path);
            entries_.append({type, name});
        }
    }
}

ResourceModule* ResourceModule::embedded()
{
    static ResourceModule* module = nullptr;
    // Built once and never deleted; close refuses to close it.
    if (!module)
        module = new ResourceModule(QStringLiteral(":/res"));
    return module;
}

ResourceModule* ResourceModule::open(const QString& path, int* errorCode)
{
    const QFileInfo info(path);
    // Opening the program file itself yields the embedded catalogue, once it is registered.
    if (embeddedResourcesRegistered() &&
        info.absoluteFilePath() == QFileInfo(programFile()).absoluteFilePath())
        return embedded();
    if (!info.exists() || !info.isFile()) {
        if (errorCode)
            *errorCode = 2;  // file not found
        return nullptr;
    }
    // Qt lists a mapped resource file under its own root names too (":/res/..."), and may go on
    // listing them there after it is closed: the catalogue is indexed before any file is mapped.
    embedded();
    static std::atomic<int> counter{0};
    // Each mapping gets its own root, "/tvmodule1", "/tvmodule2" and so on, so files opened at the
    // same time never share names.
    const QString mapRoot = QStringLiteral("/tvmodule%1").arg(++counter);
    if (!QResource::registerResource(info.absoluteFilePath(), mapRoot)) {
        if (errorCode)
            *errorCode = 193;  // not a resource file
        return nullptr;
    }
    auto* module = new ResourceModule(QStringLiteral(":") + mapRoot + QStringLiteral("/res"));
    module->file_ = info.absoluteFilePath();
    return module;
}

void ResourceModule::close(ResourceModule* module)
{
    if (!module || module == embedded())
        return;
    // Strips the leading ':' and the trailing "/res" from root_: ":/tvmodule1/res" (15 characters)
    // gives mid(1, 10) = "/tvmodule1", the root the file was registered under.
    const QString mapRoot = module->root_.mid(1, module->root_.size() - 5);
    QResource::unregisterResource(module->file_, mapRoot);
    openModules().remove(module->handle_);
    delete module;
}

std::optional<QString> ResourceModule::find(const QVariant& type, const QVariant& name) const
{
    // Both arguments are folded as the index folded them, so ("note", "0101") finds the entry
    // stored as ("NOTE", "101").
    const auto it = byKey_.constFind(foldResourceKey(type) + '\n' + foldResourceKey(name));
    if (it == byKey_.constEnd())
        return std::nullopt;
    return *it;
}

QByteArray ResourceModule::bytes(const QString& path) const
{
    ++g_reads;
    QFile f(path);
    // A file that cannot be opened yields an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QList<QPair<QString, QString>> ResourceModule::entries() const { return entries_; }

QPixmap designPicture(const QString& form, const QString& widget)
{
    const QString dir = QStringLiteral(":/design/") + form;
    // Candidates are tried in the order png, jpg, gif; the cache is checked for each path before
    // the file, and the first hit wins.
    for (const char* ext : {".png", ".jpg", ".gif"}) {
        const QString path = dir + '/' + widget + QLatin1String(ext);
        if (auto cached = cachedPicture(path))
            return *cached;
        if (QFile::exists(path)) {
            QPixmap picture(path);
            cachePicture(path, picture);
            return picture;
        }
    }
    // Paths that do not exist are not cached, so a widget without a picture is looked up again
    // each time.
    return {};
}

std::optional<QPixmap> cachedPicture(const QString& path)
{
    // Returns a copy; the cached QPixmap stays owned by the cache.
    if (const QPixmap* picture = pictureCache().object(path))
        return *picture;
    return std::nullopt;
}

void cachePicture(const QString& path, const QPixmap& picture)
{
    // The cache takes ownership of the new QPixmap and charges its byte estimate against the
    // limit.
    pictureCache().insert(path, new QPixmap(picture), pictureBytes(picture));
}

void clearPictureCache() { pictureCache().clear(); }

qsizetype pictureCacheBytes() { return pictureCache().totalCost(); }

qsizetype pictureCacheLimit() { return pictureCache().maxCost(); }

} // namespace platform
