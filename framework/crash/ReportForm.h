#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vexa {

// Everything a crash report upload carries.
struct ReportSubmission {
    std::vector<std::pair<std::string, std::string>> mFields;  // the application's extra fields
    std::string mProduct;
    std::string mVersion;
    std::string mUserText;
    std::string mErrorTitle;
    std::string mErrorText;
    bool mHasAttachment = false;
    std::string mAttachment;  // the attached file's bytes (the run's demo)
};

extern const char* const kReportBoundary;
extern const char* const kReportPath;

// The multipart form body: the extra fields in name order, then prod, version, usertext,
// errortitle, errortext and, when there is one, the attachment as "demofile", then the closing
// boundary.
std::string BuildReportFormBody(const ReportSubmission& report);
// The whole POST request for the report server at host (a leading "http://" or "https://" is
// not part of the Host header).
std::string BuildReportRequest(const std::string& host, const std::string& body);

} // namespace Vexa
