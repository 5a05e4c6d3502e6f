/*
 * Checks the crash report upload byte for byte: BuildReportFormBody turns a ReportSubmission into
 * a multipart form body, and BuildReportRequest wraps a finished body in a POST request. Each
 * result is compared whole against fixed text, so any change to part order, header spelling, line
 * endings or the boundary fails these tests.
 */
#include "framework/crash/ReportForm.h"

#include <gtest/gtest.h>

namespace {

Vexa::ReportSubmission Sample() {
    Vexa::ReportSubmission r;
    // The extra fields are given out of order, but the expected body has alpha before zeta, so
    // they come out sorted by name and ahead of the fixed fields.
    r.mFields = {{"zeta", "last"}, {"alpha", "first"}};
    r.mProduct = "Zomlix!";
    r.mVersion = "1.0";
    r.mUserText = "it fell over";
    r.mErrorTitle = "Exception at 0010:00000ABC";
    // The error text keeps its own line ending, which is why the expected errortext part ends in
    // two CRLFs.
    r.mErrorText = "Exception: SIGSEGV\r\n";
    return r;
}

const char* kFieldsPart =
    "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"alpha\"\r\n\r\nfirst\r\n"
    "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"zeta\"\r\n\r\nlast\r\n"
    "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"prod\"\r\n\r\nZomlix!\r\n"
    "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"version\"\r\n\r\n1.0\r\n"
    "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"usertext\"\r\n\r\nit fell over\r\n"
    "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"errortitle\"\r\n\r\n"
    "Exception at 0010:00000ABC\r\n"
    "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"errortext\"\r\n\r\n"
    "Exception: SIGSEGV\r\n\r\n";

TEST(ReportForm, BodyWithoutAttachmentEndsAfterTheErrorText) {
    EXPECT_EQ(Vexa::BuildReportFormBody(Sample()),
              std::string(kFieldsPart) + "-----------------------------3a9i6j85cyx--\r\n");
}

TEST(ReportForm, AttachmentComesLastAsTheDemoFile) {
    Vexa::ReportSubmission r = Sample();
    r.mHasAttachment = true;
    // Six bytes including a NUL and 0xFF; the explicit length keeps the string from stopping at
    // the NUL, and the body must carry all six unchanged.
    r.mAttachment = std::string("DMO\0\x01\xff", 6);
    EXPECT_EQ(Vexa::BuildReportFormBody(r),
              std::string(kFieldsPart) +
                  "-----------------------------3a9i6j85cyx\r\nContent-Disposition: form-data; name=\"demofile\"; "
                  "filename=\"kestrap.dmo\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                  std::string("DMO\0\x01\xff", 6) + "\r\n-----------------------------3a9i6j85cyx--\r\n");
}

TEST(ReportForm, RequestAnnouncesTheBodyForTheBareHost) {
    // The scheme is dropped for the Host header, and Content-Length is the 5 bytes of the body.
    EXPECT_EQ(Vexa::BuildReportRequest("https://reports.example", "12345"),
              "POST /zevede_error.php HTTP/1.1\r\n"
              "Content-Type: multipart/form-data; boundary=---------------------------3a9i6j85cyx\r\n"
              "User-Agent: Mozilla/4.0 (compatible; kestrap)\r\n"
              "Host: reports.example\r\n"
              "Content-Length: 5\r\n"
              "Connection: close\r\n"
              "\r\n"
              "12345");
}

} // namespace
