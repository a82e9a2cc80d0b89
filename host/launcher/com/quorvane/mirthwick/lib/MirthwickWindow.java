package com.quorvane.mirthwick.lib;

import java.awt.Dimension;
import java.awt.Graphics;
import java.awt.event.KeyAdapter;
import java.awt.event.KeyEvent;
import java.awt.event.MouseAdapter;
import java.awt.event.MouseEvent;
import java.awt.event.WindowAdapter;
import java.awt.event.WindowEvent;
import java.awt.image.BufferedImage;
import java.util.concurrent.CountDownLatch;
import javax.swing.JComponent;
import javax.swing.JFrame;
import javax.swing.SwingUtilities;

/**
 * The desktop launcher's window: shows each frame the renderer drew (copied
 * from the surface), turns the mouse into finger 1 and Escape or Backspace
 * into the back key, and minimising into pause and resume. It ends when it is
 * closed or the game asks to end. Desktop only: a phone's activity and
 * GLSurfaceView take its place.
 */
final class MirthwickWindow {
    private static final int FINGER = 1;

    private final MirthwickHost host;
    private final int width;
    private final int height;
    private final int[] pixels;
    private final BufferedImage image;
    private final CountDownLatch closed = new CountDownLatch(1);
    private JFrame frame;
    private JComponent view;
    private boolean fingerDown;

    MirthwickWindow(MirthwickHost host, int width, int height) {
        this.host = host;
        this.width = width;
        this.height = height;
        this.pixels = new int[width * height];
        this.image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
    }

    void runUntilClosed() throws Exception {
        SwingUtilities.invokeAndWait(this::open);
        host.setFrameListener(renderer -> {
            if (host.hasEnded()) {
                closed.countDown();
                return;
            }
            if (!renderer.nativeCopyFrame(pixels)) return;
            synchronized (image) {
                image.setRGB(0, 0, width, height, pixels, 0, width);
            }
            view.repaint();
        });
        closed.await();
        host.setFrameListener(null);
        SwingUtilities.invokeAndWait(frame::dispose);
    }

    /** A window position in surface pixels (the window may be scaled). */
    private float surfaceX(MouseEvent e) { return e.getX() * (float) width / Math.max(1, view.getWidth()); }

    private float surfaceY(MouseEvent e) { return e.getY() * (float) height / Math.max(1, view.getHeight()); }

    private void open() {
        frame = new JFrame("Mirthwick");
        view = new JComponent() {
            @Override
            protected void paintComponent(Graphics g) {
                synchronized (image) {
                    g.drawImage(image, 0, 0, getWidth(), getHeight(), null);
                }
            }
        };
        view.setPreferredSize(new Dimension(width, height));
        MouseAdapter mouse = new MouseAdapter() {
            @Override
            public void mousePressed(MouseEvent e) {
                if (e.getButton() != MouseEvent.BUTTON1) return;
                fingerDown = true;
                host.touchDown(FINGER, surfaceX(e), surfaceY(e));
            }

            @Override
            public void mouseDragged(MouseEvent e) {
                if (fingerDown) host.touchMove(FINGER, surfaceX(e), surfaceY(e));
            }

            @Override
            public void mouseReleased(MouseEvent e) {
                if (e.getButton() != MouseEvent.BUTTON1 || !fingerDown) return;
                fingerDown = false;
                host.touchUp(FINGER, surfaceX(e), surfaceY(e));
            }
        };
        view.addMouseListener(mouse);
        view.addMouseMotionListener(mouse);
        frame.addKeyListener(new KeyAdapter() {
            @Override
            public void keyPressed(KeyEvent e) {
                if (e.getKeyCode() == KeyEvent.VK_ESCAPE || e.getKeyCode() == KeyEvent.VK_BACK_SPACE) host.backKey();
            }
        });
        frame.addWindowListener(new WindowAdapter() {
            @Override
            public void windowIconified(WindowEvent e) { host.pause(); }

            @Override
            public void windowDeiconified(WindowEvent e) { host.resume(); }

            @Override
            public void windowClosing(WindowEvent e) { closed.countDown(); }
        });
        frame.setDefaultCloseOperation(JFrame.DO_NOTHING_ON_CLOSE);
        frame.getContentPane().add(view);
        frame.pack();
        frame.setLocationRelativeTo(null);
        frame.setVisible(true);
    }
}
