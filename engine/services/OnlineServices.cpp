#include "engine/services/OnlineServices.h"

#include "engine/time/Routine.h"

namespace Engine {

/// Ends tasks a frame after they start.
class ServiceTasks {
public:
    static std::shared_ptr<const ServiceTask> StartEndingNextFrame(std::function<void()> onEnd) {
        auto task = std::make_shared<ServiceTask>();
        Routines::Start(EndNextFrame(task, std::move(onEnd)));
        return task;
    }

private:
    static Routine EndNextFrame(std::shared_ptr<ServiceTask> task, std::function<void()> onEnd) {
        co_await NextFrame{};
        if (onEnd) onEnd();
        task->completed = true;
    }
};

namespace {
struct ServicesRecord {
    ServicesState state = ServicesState::Uninitialized;
    std::vector<std::string> initializations;
};
ServicesRecord& Record() {
    static ServicesRecord record;
    return record;
}
}  // namespace

std::shared_ptr<const ServiceTask> OnlineServices::Initialize(const std::string& environmentName) {
    Record().initializations.push_back(environmentName);
    if (Record().state == ServicesState::Uninitialized) Record().state = ServicesState::Initializing;
    return ServiceTasks::StartEndingNextFrame([] { Record().state = ServicesState::Initialized; });
}

ServicesState OnlineServices::State() { return Record().state; }

const std::vector<std::string>& OnlineServices::Initializations() { return Record().initializations; }

void OnlineServices::ResetForTests() { Record() = {}; }

std::shared_ptr<const ServiceTask> AnalyticsService::CheckForRequiredConsents() { return ServiceTasks::StartEndingNextFrame({}); }

}  // namespace Engine
