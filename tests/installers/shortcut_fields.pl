#!/usr/bin/perl
# Prints what a Windows shortcut (.lnk) starts, one field a line: "target PATH" (the
# local path of its link information) and "folder PATH" (the working folder it starts
# the program in), as the Shell Link format lays them out.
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
