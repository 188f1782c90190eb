// The server's list, schemes and calendar, downloaded in one go.
#include "server/server_copy.h"

#include "schemes/scheme_list_file.h"
#include "server/server_urls.h"

namespace {
ServerProblem tooSlow()
{
    return {QStringLiteral("Сервер отвечает слишком медленно\r\nНовая попытка будет сделана позже"),
            QStringLiteral("сервер отвечает слишком медленно")};
}

ServerProblem serverError(long status)
{
    const QString code = QString::number(status);
    return {u"Сервер ответил ошибкой " + code + u"\r\nНовая попытка будет сделана позже",
            u"сервер ответил ошибкой " + code};
}

ServerProblem failureProblem(const HttpAnswer& answer)
{
    return answer.failure == HttpAnswer::Failure::TooSlow ? tooSlow() : unreachableServer();
}

bool isMissing(const HttpAnswer& answer)
{
    return answer.failure == HttpAnswer::Failure::None &&
           (answer.status == 404 || (answer.status == 200 && answer.body.isEmpty()));
}

// A file the server does not have is `whenMissing`; an empty file counts as missing.
std::optional<ServerProblem> fileProblem(const HttpAnswer& answer, const std::optional<ServerProblem>& whenMissing)
{
    if (answer.failure != HttpAnswer::Failure::None)
        return failureProblem(answer);
    if (isMissing(answer))
        return whenMissing;
    if (answer.status != 200)
        return serverError(answer.status);
    return std::nullopt;
}

// The school's IT person has a setting to correct or a file to publish. A refused password is tried
// again on the usual back-off: each try asks the greeting anew, which then hands out the corrected one.
std::optional<ServerProblem> listProblem(const HttpAnswer& answer)
{
    if (answer.failure == HttpAnswer::Failure::None && (answer.status == 401 || answer.status == 403))
        return ServerProblem{QStringLiteral("Сервер не принял имя и пароль\r\nПроверьте настройки сервера"),
                             QStringLiteral("сервер не принял имя и пароль")};
    return fileProblem(answer, ServerProblem{QStringLiteral("Список звонков отсутствует на сервере"),
                                             QStringLiteral("список звонков отсутствует на сервере"), false});
}

// A scheme the server does not have is noted, a server without a calendar has no exceptions; any
// other failure must not take the stored copy.
std::optional<ServerProblem> otherFileProblem(const HttpAnswer& answer)
{
    return fileProblem(answer, std::nullopt);
}
} // namespace

ServerProblem unreachableServer()
{
    return {QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки"), QStringLiteral("нет связи с сервером")};
}

ServerProblem missingSchemes(const QStringList& names)
{
    const QString list = names.join(u", ");
    return {u"На сервере нет схемы: " + list, u"нет на сервере: " + list};
}

ServerProblem incompleteCopy()
{
    return {unreachableServer().stripText, QStringLiteral("сервер ответил не полностью")};
}

ServerCopy downloadServerCopy(const HttpSource& source, const DownloadLimits& limits,
                              const std::atomic<bool>& cancel, const DownloadProgress& progress,
                              const ReceivedFiles& known)
{
    ServerCopy copy;
    // A file that did not change comes from `known`; a 304 reads as that file's 200.
    const auto get = [&](const QString& path) {
        const QString url = serverFileUrl(source.host, source.port, path);
        const ReceivedFile held = known.value(url);
        HttpAnswer answer = httpRequest(url, source.login, source.password, limits, &cancel, held.version);
        if (answer.failure == HttpAnswer::Failure::None && answer.status == 304 && held.version.isKnown())
            answer = {HttpAnswer::Failure::None, 200, held.text, held.version};
        if (answer.failure == HttpAnswer::Failure::None && answer.status == 200 && answer.version.isKnown())
            copy.received.insert(url, {answer.version, answer.body});
        return answer;
    };
    const HttpAnswer list = get(schemeListPath());
    if ((copy.problem = listProblem(list)))
        return copy;
    copy.list = list.body;
    const QStringList listed = plainFileNames(parseSchemeList(copy.list).names);
    const int total = int(listed.size()) + 2;
    progress(1, total);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const HttpAnswer scheme = get(schemePath(listed[i]));
        if ((copy.problem = otherFileProblem(scheme)))
            return copy;
        if (isMissing(scheme)) {
            copy.missing << listed[i];
        } else {
            copy.names << listed[i];
            copy.schemes << scheme.body;
        }
        progress(int(i) + 2, total);
    }
    const HttpAnswer calendar = get(calendarPath());
    copy.problem = otherFileProblem(calendar);
    copy.calendar = calendar.body;
    return copy;
}
