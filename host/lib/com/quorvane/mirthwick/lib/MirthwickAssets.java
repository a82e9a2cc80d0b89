package com.quorvane.mirthwick.lib;

/**
 * The game's packaged files as a host reads them, handed over with
 * {@link MirthwickRenderer#nativeHandOver}: on a phone, the app's asset
 * manager ({@code context.getAssets().open(name)}); in a test, a folder or an
 * archive. Names are relative ("armature/Level1.png"). Called on the render
 * thread.
 */
public interface MirthwickAssets {
    /** The whole file, or null when there is none (or it cannot be read). */
    byte[] read(String name);

    /** Whether the file is there. */
    boolean exists(String name);
}
