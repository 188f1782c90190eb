#include "settings/settings_store.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {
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

SettingsStore::SettingsStore(const QString& path)
    : path_(path), connectionName_(u"settings-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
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
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
    return db.open();
}

QString SettingsStore::read(const QString& column, const QString& table, const QString& id)
{
    bool ok = false;
    const int row = id.toInt(&ok);
    if (!ok || !isIdentifier(column) || !isIdentifier(table) || !open())
        return {};
    QSqlQuery query(QSqlDatabase::database(connectionName_, false));
    // Brackets, not double quotes: SQLite reads an unknown double-quoted name as a string.
    query.prepare(u"SELECT [" + column + u"] FROM [" + table + u"] WHERE id = :dan");
    query.bindValue(QStringLiteral(":dan"), row);
    if (!query.exec() || !query.next() || query.value(0).isNull())
        return {};
    return query.value(0).toString();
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
