#include "settings/settings_store.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
// How long a read waits for another program's lock: a backup or a look with a database tool
// usually ends within it.
constexpr int kLockWaitMs = 3000;

bool isLockError(const QSqlError& error)
{
    constexpr int kBusy = 5;   // SQLITE_BUSY: another connection holds the file
    constexpr int kLocked = 6; // SQLITE_LOCKED
    const int code = error.nativeErrorCode().toInt() & 0xff; // extended codes keep the primary one
    return code == kBusy || code == kLocked;
}

// Table and column names come from the program itself; anything else is refused rather than
// pasted into a statement.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}
} // namespace

void SettingsStore::provision(const QString& livePath, const QString& templatePath)
{
    if (!QFile::exists(livePath))
        QFile::copy(templatePath, livePath); // refuses to overwrite; a failure shows up on use
}

SettingsStore::SettingsStore(const QString& path, const QString& templatePath)
    : path_(path), connectionName_(u"settings-" + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      template_(templatePath.isEmpty() ? nullptr : std::make_unique<SettingsStore>(templatePath))
{
}

SettingsStore::~SettingsStore()
{
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

bool SettingsStore::open()
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    if (db.isOpen())
        return true;
    // SQLite would create a missing file; a missing settings file must stay missing so that the
    // template is copied on the next start.
    if (!QFile::exists(path_))
        return false;
    db.setDatabaseName(path_);
    db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=" + QString::number(kLockWaitMs));
    return db.open();
}

QString SettingsStore::read(const QString& column, const QString& table, const QString& id)
{
    bool ok = false;
    const int row = id.toInt(&ok);
    if (!ok || !isIdentifier(column) || !isIdentifier(table))
        return {};
    if (!locked_) {
        const LiveRead live = readLive(column, table, row);
        if (!live.locked)
            return live.text;
        // The lock outlasted the wait: the other reads must not each wait as long again.
        locked_ = true;
        setLockWait(0);
    }
    return template_ ? template_->read(column, table, id) : QString();
}

SettingsStore::LiveRead SettingsStore::readLive(const QString& column, const QString& table, int row)
{
    if (!open())
        return {};
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    // Brackets, not double quotes: SQLite reads an unknown double-quoted name as a string.
    // A lock already fails the prepare, which reads the file's schema.
    if (!query.prepare(u"SELECT [" + column + u"] FROM [" + table + u"] WHERE id = :dan"))
        return {{}, isLockError(query.lastError())};
    query.bindValue(QStringLiteral(":dan"), row);
    if (!query.exec())
        return {{}, isLockError(query.lastError())};
    if (!query.next() || query.value(0).isNull())
        return {};
    return {query.value(0).toString()};
}

bool SettingsStore::tryAgain()
{
    if (!locked_)
        return true;
    if (!open())
        return false;
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && isLockError(query.lastError()))
        return false;
    locked_ = false;
    setLockWait(kLockWaitMs);
    return true;
}

void SettingsStore::setLockWait(int ms)
{
    QSqlQuery(QSqlDatabase::database(connectionName_, false))
        .exec(u"PRAGMA busy_timeout = " + QString::number(ms));
}

std::optional<QString> SettingsStore::write(const QString& table, const QString& column, const QString& value,
                                            const QString& id)
{
    bool ok = false;
    const int row = id.toInt(&ok);
    if (!ok || !isIdentifier(column) || !isIdentifier(table))
        return QStringLiteral("неверное имя настройки");
    if (!open())
        return QStringLiteral("файл настроек не открывается");
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    // A locked or damaged file already fails here; executing anyway would report a misleading
    // "Parameter count mismatch" instead of the reason.
    if (!query.prepare(u"UPDATE [" + table + u"] SET [" + column + u"] = :value WHERE id = :id"))
        return query.lastError().text();
    query.bindValue(QStringLiteral(":value"), value);
    query.bindValue(QStringLiteral(":id"), row);
    if (!query.exec())
        return query.lastError().text();
    return std::nullopt;
}
