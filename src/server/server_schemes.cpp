// Storing what the school server sends: its scheme list and its schemes.
#include "app/form6.h"
#include "app/shared_state.h"
#include "schemes/scheme_list_file.h"
#include "server/http_text.h"
#include "server/server_urls.h"
#include "settings/form3.h"
#include "ui/atomic_file.h"
#include "ui/code_page.h"

namespace {
constexpr QStringView kListName = u"spisok";

// Writes the text and one line break in the school's code page; the old file stays whole until
// the new one is complete. False after telling the user why not.
bool writeDownloaded(const QString& folder, const QString& name, const QString& text)
{
    const QString fileName = name + u".ini";
    const auto error = writeFileAtomically(folder + u'/' + fileName, encodeLocalText(text + u"\r\n"));
    if (error)
        showMessage(u"Не удалось записать файл " + fileName + u":\r\n" + *error);
    return !error;
}
} // namespace

bool TForm3::SaveWeb(const QString& s, const QString& name)
{
    if (!writeDownloaded(schemeFolder(), name, s))
        return false;
    if (name == kListName)
        LoadSpisok();
    return true;
}

void TForm3::storeServerSchemes(const QStringList& names)
{
    const QString folder = adr + u"/server";
    for (const QString& name : names) {
        if (!isPlainFileName(name))
            continue; // it would be written outside the folder, or over the list itself
        const QString text = ZaprosHTTP(serverFileUrl(ip_serv, port_HTTP, schemePath(name)));
        // A failed download, or an answer other than 200 (empty text), keeps the stored copy: a
        // server that fails for a while must not wipe the schemes it published.
        if (text == downloadError() || text.isEmpty())
            continue;
        if (!writeDownloaded(folder, name, text))
            return;
    }
}
