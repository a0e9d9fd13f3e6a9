/* Preloaded in the sanitizer test run: libraries opened at run time (the GL driver, SDL's
 * dynamically loaded X11 and audio libraries) are never unloaded, so that LeakSanitizer can still
 * name the library a leak at exit comes from and match it against lsan.supp. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
