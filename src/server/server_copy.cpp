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

// A file the server does not have is `whenMissing`; an empty file counts as missing.
std::optional<ServerProblem> fileProblem(const HttpAnswer& answer, const std::optional<ServerProblem>& whenMissing)
{
    if (answer.failure != HttpAnswer::Failure::None)
        return failureProblem(answer);
    if (answer.status == 404 || (answer.status == 200 && answer.body.isEmpty()))
        return whenMissing;
    if (answer.status != 200)
        return serverError(answer.status);
    return std::nullopt;
}

// The school's IT person has a setting to correct or a file to publish: no quick retry helps.
std::optional<ServerProblem> listProblem(const HttpAnswer& answer)
{
    if (answer.failure == HttpAnswer::Failure::None && (answer.status == 401 || answer.status == 403))
        return ServerProblem{QStringLiteral("Сервер не принял имя и пароль\r\nПроверьте настройки сервера"),
                             QStringLiteral("сервер не принял имя и пароль"), false};
    return fileProblem(answer, ServerProblem{QStringLiteral("Список звонков отсутствует на сервере"),
                                             QStringLiteral("список звонков отсутствует на сервере"), false});
}

std::optional<ServerProblem> schemeProblem(const HttpAnswer& answer)
{
    return fileProblem(answer, ServerProblem{unreachableServer().stripText, QStringLiteral("сервер ответил не полностью")});
}

// A server without a calendar has no exceptions; any other failure must not take the stored ones.
std::optional<ServerProblem> calendarProblem(const HttpAnswer& answer)
{
    return fileProblem(answer, std::nullopt);
}
} // namespace

ServerProblem unreachableServer()
{
    return {QStringLiteral("Ожидание подключения ...\r\nПроверьте настройки"), QStringLiteral("нет связи с сервером")};
}

ServerCopy downloadServerCopy(const HttpSource& source, const DownloadLimits& limits,
                              const std::atomic<bool>& cancel, const DownloadProgress& progress)
{
    const auto get = [&](const QString& path) {
        return httpRequest(serverFileUrl(source.host, source.port, path), source.login, source.password, limits,
                           &cancel);
    };
    ServerCopy copy;
    const HttpAnswer list = get(schemeListPath());
    if ((copy.problem = listProblem(list)))
        return copy;
    copy.list = list.body;
    copy.names = plainFileNames(parseSchemeList(copy.list).names);
    const int total = int(copy.names.size()) + 2;
    progress(1, total);
    for (const QString& name : copy.names) {
        const HttpAnswer scheme = get(schemePath(name));
        if ((copy.problem = schemeProblem(scheme)))
            return copy;
        copy.schemes << scheme.body;
        progress(int(copy.schemes.size()) + 1, total);
    }
    const HttpAnswer calendar = get(calendarPath());
    copy.problem = calendarProblem(calendar);
    copy.calendar = calendar.body;
    return copy;
}
