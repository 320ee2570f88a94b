# The plug-in's Windows file names. The host loads plug-ins from its own
# folder by these prefixes: P64I*.DLL in its 64-bit edition, PI*.DLL in its
# 32-bit one. The read-me, the release and the tests take them from here.
set(KELVORAN_PLUGIN_FILE_64 P64IKelvoran.dll)
set(KELVORAN_PLUGIN_FILE_32 PIKelvoran.dll)
