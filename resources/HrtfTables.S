/* The two head-related response tables, embedded whole. Each file is the
   table's float arrays followed by a 32-bit word holding their size in bytes;
   the *_size symbol labels that word. See resources/HrtfTables.h. */

#if !defined(QEL_SADIE_48K_FILE) || !defined(QEL_SADIE_48K_MINPHASE_FILE)
#error "QEL_SADIE_48K_FILE and QEL_SADIE_48K_MINPHASE_FILE must name the generated tables"
#endif

#define QEL_EMBED_TABLE(dataSymbol, sizeSymbol, file) \
    .global dataSymbol;                               \
    .type dataSymbol, %object;                        \
    .balign 64;                                       \
dataSymbol:                                           \
    .incbin file;                                     \
    .set sizeSymbol, . - 4;                           \
    .size dataSymbol, . - 4 - dataSymbol;             \
    .global sizeSymbol;                               \
    .type sizeSymbol, %object;                        \
    .size sizeSymbol, 4

    .section .rodata.qel_hrtf_tables, "a"
QEL_EMBED_TABLE(g_sadie_48k_data, g_sadie_48k_size, QEL_SADIE_48K_FILE)
QEL_EMBED_TABLE(g_sadie_48k_minphase_data, g_sadie_48k_minphase_size, QEL_SADIE_48K_MINPHASE_FILE)

    .section .note.GNU-stack, "", %progbits
