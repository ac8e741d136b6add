#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A named pipe, and a watch that notes whether anyone opened it for reading. Such a reader
// would wait forever for a writer, so the watch plays one (and closes at once): a program
// that wrongly opens the pipe fails its test instead of hanging it.
class FifoReaderWatch {
public:
    explicit FifoReaderWatch(const QString& path) : m_path(path.toLocal8Bit()) {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        m_watch = std::thread([this] {
            while (!m_done) {
                // Opening for writing without blocking succeeds only while a reader waits.
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    m_readerCame = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoReaderWatch() {
        m_done = true;
        m_watch.join();
    }
    FifoReaderWatch(const FifoReaderWatch&) = delete;
    FifoReaderWatch& operator=(const FifoReaderWatch&) = delete;

    [[nodiscard]] bool made() const { return m_made; }
    [[nodiscard]] bool readerCame() const { return m_readerCame; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_readerCame{false};
    std::thread m_watch;
};
