/*
 * Builds a crash report upload as a multipart/form-data body and wraps that body in a raw HTTP/1.1
 * POST. Every part is framed by the same fixed boundary, which the request's Content-Type also
 * names. Content-Length is taken from the body's byte size, so the body must be complete before
 * BuildReportRequest is called.
 */
#include "framework/crash/ReportForm.h"

#include <algorithm>

namespace Vexa {

const char* const kReportBoundary = "---------------------------3a9i6j85cyx";
const char* const kReportPath = "/zevede_error.php";

namespace {

// A part is "--" plus the boundary, the Content-Disposition line with the caller's text, a blank
// line, the value and CRLF. Callers end their disposition text with CRLF, so the CRLF added here
// makes the blank line.
void AddPart(std::string& body, const std::string& disposition, const std::string& value) {
    body += "--";
    body += kReportBoundary;
    body += "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
    body += value;
    body += "\r\n";
}

void AddField(std::string& body, const std::string& name, const std::string& value) {
    AddPart(body, "name=\"" + name + "\"\r\n", value);
}

} // namespace

std::string BuildReportFormBody(const ReportSubmission& report) {
    // Sorting a copy leaves the caller's fields untouched. stable_sort keeps fields sharing a name
    // in their given order.
    std::vector<std::pair<std::string, std::string>> fields = report.mFields;
    std::stable_sort(fields.begin(), fields.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string body;
    for (const auto& [name, value] : fields) AddField(body, name, value);
    AddField(body, "prod", report.mProduct);
    AddField(body, "version", report.mVersion);
    AddField(body, "usertext", report.mUserText);
    AddField(body, "errortitle", report.mErrorTitle);
    AddField(body, "errortext", report.mErrorText);
    if (report.mHasAttachment)
        AddPart(body, "name=\"demofile\"; filename=\"kestrap.dmo\"\r\nContent-Type: application/octet-stream\r\n",
                report.mAttachment);
    // The closing boundary carries a trailing "--".
    body += "--";
    body += kReportBoundary;
    body += "--\r\n";
    return body;
}

std::string BuildReportRequest(const std::string& host, const std::string& body) {
    std::string bareHost = host;
    for (const char* scheme : {"http://", "https://"})
        if (bareHost.rfind(scheme, 0) == 0) bareHost = bareHost.substr(std::string(scheme).size());
    return std::string("POST ") + kReportPath + " HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" +
           kReportBoundary + "\r\nUser-Agent: Mozilla/4.0 (compatible; kestrap)\r\n" + "Host: " + bareHost + "\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n" + "Connection: close\r\n" + "\r\n" + body;
}

} // namespace Vexa
