#pragma once

#include <cstdint>
#include <cstdlib>
#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

// For a harness whose reader first reads each input in a guarded child process, as the program
// does: the child is made from a small process forked once, from LLVMFuzzerInitialize, rather than
// from the fuzzer, which holds its corpus and the sanitizers' quarantine. A fork copies the page
// tables of all a process holds, and each page either side writes afterwards: from the fuzzer that
// cost more than the read. The server answers each input with verdict(input), which runs there
// (and makes the guarded child there); it ends with the fuzzer.
namespace jovfuzz
{
class ReadServer
{
public:
    // From LLVMFuzzerInitialize, before libFuzzer starts its threads and hooks, and again from the
    // harness, for drivers that call no LLVMFuzzerInitialize: once started, it is not again.
    static void Start(const std::function<std::string(const std::string&)>& verdict)
    {
        if (Ends().ask >= 0)
            return;
        int ask[2], answer[2];
        if (pipe(ask) != 0 || pipe(answer) != 0)
            std::abort();
        const pid_t server = fork();
        if (server < 0)
            std::abort();
        if (server == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ask[1]);
            close(answer[0]);
            std::string input;
            while (Receive(ask[0], input))
                if (!Send(answer[1], verdict(input)))
                    break;
            _exit(0);
        }
        close(ask[0]);
        close(answer[1]);
        Ends() = {answer[0], ask[1]};
    }

    // The server's verdict on input.
    static std::string Ask(const std::string& input)
    {
        std::string verdict;
        if (!Send(Ends().ask, input) || !Receive(Ends().answer, verdict))
            std::abort();
        return verdict;
    }

private:
    struct Pipes
    {
        int answer = -1;
        int ask = -1;
    };
    static Pipes& Ends()
    {
        static Pipes pipes;
        return pipes;
    }

    static bool Whole(ssize_t (*move)(int, void*, size_t), int fd, char* bytes, size_t size)
    {
        while (size > 0)
        {
            const ssize_t done = move(fd, bytes, size);
            // libFuzzer's timer interrupts a wait every few seconds.
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return false;
            bytes += done;
            size -= static_cast<size_t>(done);
        }
        return true;
    }
    static ssize_t Write(int fd, void* bytes, size_t size) { return write(fd, bytes, size); }

    // A message: its length (8 bytes, this machine's order), then its bytes.
    static bool Send(int fd, const std::string& message)
    {
        uint64_t length = message.size();
        std::string whole(reinterpret_cast<const char*>(&length), sizeof length);
        whole += message;
        return Whole(Write, fd, whole.data(), whole.size());
    }
    static bool Receive(int fd, std::string& message)
    {
        uint64_t length = 0;
        if (!Whole(read, fd, reinterpret_cast<char*>(&length), sizeof length))
            return false;
        message.resize(length);
        return Whole(read, fd, message.data(), message.size());
    }
};
} // namespace jovfuzz
