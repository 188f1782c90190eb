#include "settings/settings_store.h"

#include "ui/ascii_text.h"

#include <QFile>
#include <algorithm>
#include <sqlite3.h>

namespace {
// How long a read waits for another program's lock: a backup or a look with a database tool
// usually ends within it.
constexpr int kLockWaitMs = 3000;

bool isLockError(int code)
{
    code &= 0xff; // extended codes keep the primary one
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Table and column names come from the program itself; anything else is refused rather than
// pasted into a statement.
bool isIdentifier(const QString& name)
{
    const auto isStart = [](QChar c) { return isAsciiLetter(c) || c == u'_'; };
    return !name.isEmpty() && isStart(name.front()) &&
           std::all_of(name.begin(), name.end(), [&](QChar c) { return isStart(c) || isAsciiDigit(c); });
}

// One prepared statement, finalized however its use ends.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql)
    {
        code_ = sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * sizeof(char16_t)), &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return code_ == SQLITE_OK; }
    int code() const { return code_; }
    void bind(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    void bind(int index, const QString& text)
    {
        sqlite3_bind_text16(stmt_, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    // SQLITE_ROW, SQLITE_DONE or the error's code.
    int step() { return code_ = sqlite3_step(stmt_); }
    // The first column of the current row; a null string for NULL.
    QString firstColumn() const
    {
        if (sqlite3_column_type(stmt_, 0) == SQLITE_NULL)
            return {};
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, 0));
        return QString::fromUtf16(text, sqlite3_column_bytes16(stmt_, 0) / qsizetype(sizeof(char16_t)));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

QString errorText(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}
} // namespace

void SettingsStore::provision(const QString& livePath, const QString& templatePath)
{
    if (!QFile::exists(livePath)) {
        QFile::copy(templatePath, livePath); // refuses to overwrite; a failure shows up on use
        return;
    }
    addNewRows(livePath, templatePath);
}

// A settings file from before an option's row existed gets that row with the template's values;
// the rows it has keep theirs. A file held by another program is left as it is: its reads fall
// back to the template.
void SettingsStore::addNewRows(const QString& livePath, const QString& templatePath)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(livePath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        Statement attach(db, QStringLiteral("ATTACH DATABASE ?1 AS template"));
        attach.bind(1, templatePath);
        if (attach.prepared() && attach.step() == SQLITE_DONE) {
            Statement add(db, QStringLiteral("INSERT OR IGNORE INTO main.Setting SELECT * FROM template.Setting"));
            if (add.prepared())
                add.step();
        }
    }
    sqlite3_close(db);
}

SettingsStore::SettingsStore(const QString& path, const QString& templatePath)
    : path_(path), template_(templatePath.isEmpty() ? nullptr : std::make_unique<SettingsStore>(templatePath))
{
}

SettingsStore::~SettingsStore()
{
    sqlite3_close(db_);
}

bool SettingsStore::open()
{
    if (db_)
        return true;
    // Opened without SQLITE_OPEN_CREATE: a missing settings file must stay missing so that the
    // template is copied on the next start.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path_).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kLockWaitMs);
    db_ = db;
    return true;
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
        sqlite3_busy_timeout(db_, 0);
    }
    return template_ ? template_->read(column, table, id) : QString();
}

SettingsStore::LiveRead SettingsStore::readLive(const QString& column, const QString& table, int row)
{
    if (!open())
        return {};
    // Brackets, not double quotes: SQLite reads an unknown double-quoted name as a string.
    // A lock already fails the prepare, which reads the file's schema.
    Statement query(db_, u"SELECT [" + column + u"] FROM [" + table + u"] WHERE id = ?1");
    if (!query.prepared())
        return {{}, isLockError(query.code())};
    query.bind(1, row);
    const int step = query.step();
    if (step != SQLITE_ROW)
        return {{}, isLockError(step)};
    return {query.firstColumn()};
}

bool SettingsStore::tryAgain()
{
    if (!locked_)
        return true;
    if (!open())
        return false;
    Statement query(db_, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    if ((!query.prepared() || query.step() != SQLITE_ROW) && isLockError(query.code()))
        return false;
    locked_ = false;
    sqlite3_busy_timeout(db_, kLockWaitMs);
    return true;
}

std::optional<QString> SettingsStore::write(const QString& table, const QString& column, const QString& value,
                                            const QString& id)
{
    bool ok = false;
    const int row = id.toInt(&ok);
    if (!ok || !isIdentifier(column) || !isIdentifier(table))
        return QStringLiteral("неверное имя настройки");
    // Nothing is written over stored values that could not be read.
    if (locked_)
        return QStringLiteral("файл занят другой программой, сохранённые настройки ещё не загружены");
    if (!open())
        return QStringLiteral("файл настроек не открывается");
    Statement query(db_, u"UPDATE [" + table + u"] SET [" + column + u"] = ?1 WHERE id = ?2");
    if (!query.prepared())
        return errorText(db_);
    query.bind(1, value);
    query.bind(2, row);
    if (query.step() != SQLITE_DONE)
        return errorText(db_);
    return std::nullopt;
}
