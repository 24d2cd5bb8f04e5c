// The save file as .NET itself reads and writes it: the game's save types serialized by the real
// BinaryFormatter (Mono's). The build compiles this into dotnet/Treadfire.exe; the assembly is
// named and versioned as the game's own .NET build, so the library record it writes is the one our
// writer writes by default.
//
//   mono Treadfire.exe read FILE            the pairs of FILE as JSON on stdout, exit 0;
//                                           exit 1 with "not a readable save file: ..." on stderr
//   mono Treadfire.exe write PAIRS.json FILE a DataState holding PAIRS (added one by one to a new
//                                           list, as the game adds them; equal texts one string
//                                           object) serialized to FILE
//
// PAIRS.json is an array of [key, value] with null for a null string. The output prints every
// character outside printable ASCII as a \uXXXX escape (UTF-16 code units).
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class SaveData {
  public string Key;
  public string Value;
  public SaveData(string key, string value) { Key = key; Value = value; }
}

[Serializable]
public class DataState {
  public List<SaveData> items = new List<SaveData>();
}

// Files name the library and types of whoever wrote them; map any of them onto the types above.
sealed class AnyLibraryBinder : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    string name = typeName;
    int generic = name.IndexOf("[[", StringComparison.Ordinal);
    if (generic >= 0) name = name.Substring(0, generic) + "[[SaveData, " + typeof(SaveData).Assembly.FullName + "]]";
    if (name.StartsWith("System.", StringComparison.Ordinal)) return Type.GetType(name, true);
    string shortName = name.Substring(name.LastIndexOf('.') + 1);
    Type local = typeof(SaveData).Assembly.GetType(shortName);
    if (local == null) throw new SerializationException("unexpected type " + typeName + " from " + assemblyName);
    return local;
  }
}

// Just enough JSON for an array of [string-or-null, string-or-null] pairs.
sealed class PairsJson {
  readonly string text;
  int at;
  PairsJson(string text) { this.text = text; }

  public static List<SaveData> Parse(string text) {
    var p = new PairsJson(text);
    var pairs = new List<SaveData>();
    p.Expect('[');
    if (!p.Take(']')) {
      do {
        p.Expect('[');
        string key = p.StringOrNull();
        p.Expect(',');
        string value = p.StringOrNull();
        p.Expect(']');
        pairs.Add(new SaveData(key, value));
      } while (p.Take(','));
      p.Expect(']');
    }
    p.SkipSpace();
    if (p.at != text.Length) p.Fail("expected the end of the file");
    return pairs;
  }

  void SkipSpace() { while (at < text.Length && char.IsWhiteSpace(text[at])) at++; }
  bool Take(char c) { SkipSpace(); if (at < text.Length && text[at] == c) { at++; return true; } return false; }
  void Expect(char c) { if (!Take(c)) Fail("expected '" + c + "'"); }
  void Fail(string what) { throw new FormatException("pairs file: at character " + at + ": " + what); }

  string StringOrNull() {
    SkipSpace();
    if (string.CompareOrdinal(text, at, "null", 0, 4) == 0) { at += 4; return null; }
    Expect('"');
    var b = new StringBuilder();
    while (true) {
      if (at >= text.Length) Fail("unterminated string");
      char c = text[at++];
      // Interned: equal texts are one string object, as literals in a .NET program are, so the
      // formatter writes a repeat as a reference to its first copy.
      if (c == '"') return string.Intern(b.ToString());
      if (c != '\\') { b.Append(c); continue; }
      if (at >= text.Length) Fail("unterminated escape");
      char e = text[at++];
      switch (e) {
        case '"': case '\\': case '/': b.Append(e); break;
        case 'b': b.Append('\b'); break;
        case 'f': b.Append('\f'); break;
        case 'n': b.Append('\n'); break;
        case 'r': b.Append('\r'); break;
        case 't': b.Append('\t'); break;
        case 'u':
          if (at + 4 > text.Length) Fail("short \\u escape");
          b.Append((char)Convert.ToInt32(text.Substring(at, 4), 16));
          at += 4;
          break;
        default: Fail("unknown escape \\" + e); break;
      }
    }
  }

  public static string Quote(string s) {
    if (s == null) return "null";
    var b = new StringBuilder("\"");
    foreach (char c in s) {
      if (c == '"' || c == '\\') b.Append('\\').Append(c);
      else if (c < 0x20 || c > 0x7e) b.AppendFormat("\\u{0:x4}", (int)c);
      else b.Append(c);
    }
    return b.Append('"').ToString();
  }
}

public static class SaveFileDotNet {
  static int Read(string file) {
    DataState state;
    try {
      using (var stream = File.OpenRead(file)) {
        object root = new BinaryFormatter { Binder = new AnyLibraryBinder() }.Deserialize(stream);
        state = root as DataState;
        if (state == null) throw new SerializationException("the root object is " + root.GetType().FullName);
      }
    } catch (Exception e) {
      Console.Error.WriteLine("not a readable save file: " + e.GetType().Name + ": " + e.Message);
      return 1;
    }
    var json = new StringBuilder("[\n");
    for (int i = 0; i < state.items.Count; i++) {
      SaveData item = state.items[i];
      json.Append("  [").Append(PairsJson.Quote(item.Key)).Append(", ").Append(PairsJson.Quote(item.Value)).Append(']');
      json.Append(i + 1 < state.items.Count ? ",\n" : "\n");
    }
    Console.Write(json.Append("]\n").ToString());
    return 0;
  }

  static int Write(string pairsFile, string file) {
    var state = new DataState();
    foreach (SaveData pair in PairsJson.Parse(File.ReadAllText(pairsFile, Encoding.UTF8))) state.items.Add(pair);
    using (var stream = File.Create(file)) new BinaryFormatter().Serialize(stream, state);
    return 0;
  }

  public static int Main(string[] args) {
    if (args.Length == 2 && args[0] == "read") return Read(args[1]);
    if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
    Console.Error.WriteLine("usage: Treadfire.exe read FILE | write PAIRS.json FILE");
    return 2;
  }
}
