/* Runs one program for bench/startup.sh and prints, on standard output, the wall milliseconds
 * from just before it was started to its end (with the preloaded shim, its first present). The
 * program's own output goes to OUTPUT, appended.
 * usage: wl_startup_launch OUTPUT PROGRAM [ARG...] */
#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1000.0 + (double)now.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: wl_startup_launch OUTPUT PROGRAM [ARG...]\n");
        return 2;
    }
    const int out = open(argv[1], O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out < 0) {
        perror(argv[1]);
        return 2;
    }
    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 2;
    }
    if (child == 0) {
        dup2(out, 1);
        dup2(out, 2);
        execv(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) {
        perror("waitpid");
        return 2;
    }
    printf("%.1f\n", NowMs() - start);
    return 0;
}
