#!/usr/bin/perl
# Prints what a Windows shortcut (.lnk) starts, and in what console, one field a line, as
# the Shell Link format lays them out: "target PATH" (the local path of its link
# information), "folder PATH" (the working folder it starts the program in), and from a
# console data block "buffer COLUMNSxROWS", "window COLUMNSxROWS", "font NAME" and
# "colours" with the 16 colours of its table as RRGGBB.
use strict;
use warnings;

my ($file) = @ARGV;
open(my $in, '<:raw', $file) or die "$file: $!\n";
my $bytes = do { local $/; <$in> };
close $in;

my ($header_size, $flags) = unpack('V x16 V', $bytes);
die "$file: no shortcut\n" unless $header_size == 0x4C;
my $at = $header_size;
$at += 2 + unpack('v', substr($bytes, $at, 2)) if $flags & 0x01;    # the target's item list
if ($flags & 0x02) {                                                   # the link information
  my ($size, $info_flags, $base_offset) = unpack('V x4 V x4 V', substr($bytes, $at, 20));
  if ($info_flags & 0x01) {
    my ($path) = unpack('Z*', substr($bytes, $at + $base_offset));
    print "target $path\n";
  }
  $at += $size;
}
# The strings that follow, each a count of characters and the characters; the working
# folder is the third of them.
my $unicode = $flags & 0x80;
for my $field ([0x04, 'name'], [0x08, 'relative'], [0x10, 'folder'], [0x20, 'arguments'], [0x40, 'icon']) {
  next unless $flags & $field->[0];
  my $count = unpack('v', substr($bytes, $at, 2));
  my $width = $unicode ? 2 : 1;
  my $raw = substr($bytes, $at + 2, $count * $width);
  my $text = $unicode ? pack('U*', unpack('v*', $raw)) : $raw;
  $text =~ s/\0+\z//;    # Wine counts the closing NUL too
  print "$field->[1] $text\n" if $field->[1] eq 'folder';
  $at += 2 + $count * $width;
}

# The extra data blocks, each its size and its signature, up to a block of size 0.
while ($at + 8 <= length $bytes) {
  my ($size, $signature) = unpack('V V', substr($bytes, $at, 8));
  last if $size < 8;
  if ($signature == 0xA0000002) {
    my $block = substr($bytes, $at, $size);
    my ($buffer_x, $buffer_y, $window_x, $window_y) = unpack('x12 v4', $block);
    my $font = pack('U*', unpack('v*', substr($block, 44, 64)));
    $font =~ s/\0.*//s;
    my @colours = map { sprintf('%02X%02X%02X', $_ & 0xFF, ($_ >> 8) & 0xFF, ($_ >> 16) & 0xFF) }
      unpack('V16', substr($block, 140, 64));
    print "buffer ${buffer_x}x$buffer_y\nwindow ${window_x}x$window_y\nfont $font\ncolours @colours\n";
  }
  $at += $size;
}
