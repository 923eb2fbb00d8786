#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/app_host.h"

namespace furrow::test {

// An AppHost that starts nothing: it keeps the addresses it was asked to open, and its clock
// stands where the test puts it.
class RecordingAppHost : public AppHost {
public:
    struct Record {
        std::vector<std::string> opened;
        LocalDateTime now;
        std::optional<std::string> browserError;
    };

    explicit RecordingAppHost(Record& record) : record_(record) {}

    std::optional<std::string> OpenInBrowser(const std::string& url) override {
        if (record_.browserError) {
            return record_.browserError;
        }
        record_.opened.push_back(url);
        return std::nullopt;
    }
    LocalDateTime Now() const override { return record_.now; }

private:
    Record& record_;
};

}  // namespace furrow::test
