// Another instance of the program holding a data file: locks the file named by its argument,
// says "locked" and keeps the lock until its standard input closes.
#include "library/core/files/FileLock.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    std::unique_ptr<TFileLock> lock = LockFile(QString::fromLocal8Bit(argv[1]));
    std::puts(lock ? "locked" : "missing");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    ReleaseFileLock(lock);
    return 0;
}
