#pragma once
// The argument and environment arrays of a program to exec in a forked child, made before the
// fork. A test process has threads (a loopback server's, a reader's), and a child that allocates
// between fork and exec may wait forever on a lock held by a thread that does not exist there;
// with an ExecImage the child only duplicates descriptors and calls Exec.
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

class ExecImage {
public:
    /// `program` with `args`, in this process's environment with `env`'s entries set over it.
    ExecImage(std::string program, const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env)
        : arguments{std::move(program)} {
        arguments.insert(arguments.end(), args.begin(), args.end());
        for (char** e = environ; *e; ++e) {
            const std::string_view entry(*e);
            const auto overridden = [&](const auto& item) {
                return entry.size() > item.first.size() && entry.starts_with(item.first) && entry[item.first.size()] == '=';
            };
            if (std::none_of(env.begin(), env.end(), overridden)) environment.emplace_back(entry);
        }
        for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
        for (std::string& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
    }
    ExecImage(const ExecImage&) = delete;
    ExecImage& operator=(const ExecImage&) = delete;

    /// Replaces the (forked) process with the program; returns only when that fails.
    void Exec() const { ::execve(argv[0], argv.data(), envp.data()); }

private:
    std::vector<std::string> arguments, environment;
    std::vector<char*> argv, envp;
};

}  // namespace TestSupport
